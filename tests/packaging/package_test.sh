#!/bin/sh
# The Debian package of the build holds the stripped program, its terminal back end, its help
# topics, its manual page and its copyright file; unpacked into a root of its own, its program
# tells its version and writes a batch summary of the example log.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "$*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.out" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.out")"
deb=$(find "$work/package" -maxdepth 1 -name 'dialsum_*.deb')
[ -n "$deb" ] || fail "no package in $work/package"

dpkg-deb -c "$deb" >"$work/contents"
for path in ./usr/bin/dialsum ./usr/share/dialsum/help/MENU.HLP \
  ./usr/share/man/man1/dialsum.1.gz ./usr/share/doc/dialsum/copyright; do
  grep -q " $path\$" "$work/contents" || fail "$path is not in the package: $(cat "$work/contents")"
done
grep -q "/dialsum/dialsum-terminal.so\$" "$work/contents" ||
  fail "the terminal back end is not in the package: $(cat "$work/contents")"
depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
  *libncursesw*) ;;
  *) fail "the dependencies do not name ncursesw: $depends" ;;
esac

dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/dialsum
case $(file -b "$program") in
  *"not stripped"*) fail "the packaged program is not stripped" ;;
esac
[ "$("$program" --version)" = "$("$build/dialsum" --version)" ] || fail "wrong version"

mkdir "$work/run"
cp "$source/examples/Terminat.Log" "$work/run/"
status=0
(cd "$work/run" && "$program" Terminat.Log F:O </dev/null >"$work/out" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "the batch run ended with $status: $(cat "$work/out")"
grep -q "Thank You for Using DIALSUM" "$work/run/Dialsum.log" || fail "no report written"
gzip -dc "$work/root/usr/share/man/man1/dialsum.1.gz" | grep -q '^\.TH DIALSUM 1' ||
  fail "the manual page is not one"
