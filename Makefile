BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all configure test bench install package clean run report test-sanitize fuzz

# `make` builds what is installed: the program and its manual page (the help topics are the
# files of help/). `make test` builds everything else too, tests, probes, tools and benchmarks.
PROGRAM_TARGETS = dialsum man_page

all: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target $(PROGRAM_TARGETS)

configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

test: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The batch program against grep and wc at 20 MB, 200 MB and 1 GB, a log of 200 keys against
# one of 40, and the peak memory of a batch run; the logs are generated once into the build
# directory, and the repetitions of all contenders interleaved. BENCH_FLAGS takes Google
# Benchmark options, --benchmark_repetitions=N for one.
BENCH_FLAGS ?=

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target dialsum scan_bench gen_usage_log
	$(BUILD_DIR)/bench/scan_bench --program=$(BUILD_DIR)/dialsum \
	  --generator=$(BUILD_DIR)/gen_usage_log --logs=$(BUILD_DIR) $(BENCH_FLAGS)

# Installs stripped into the configured prefix, or into PREFIX when it is given
# (make install PREFIX=~/.local): the program finds its help topics from where it lies.
install: all
	cmake --install $(BUILD_DIR) --strip $(if $(PREFIX),--prefix "$(PREFIX)")

# A Debian package of the same files under /usr, in $(BUILD_DIR): dialsum_VERSION_ARCH.deb.
package: all
	cd $(BUILD_DIR) && cpack

clean:
	rm -rf $(BUILD_DIR)

# Scratch directory for run and report: the example log is copied there, so the report file
# is written beside the copy and examples/ stays as it is.
RUN_DIR = $(abspath $(BUILD_DIR))/run

run: all
	mkdir -p $(RUN_DIR)
	cp examples/Terminat.Log $(RUN_DIR)/Terminat.Log
	cd $(RUN_DIR) && HELP="$(CURDIR)/help" "$(abspath $(BUILD_DIR))/dialsum"

report: all
	mkdir -p $(RUN_DIR)
	cp examples/Terminat.Log $(RUN_DIR)/Terminat.Log
	cd $(RUN_DIR) && { "$(abspath $(BUILD_DIR))/dialsum" Terminat.Log F:O; status=$$?; \
	  cat Dialsum.log; exit $$status; }

# ---- Sanitizers -------------------------------------------------------------------------------
# Every test, the terminal tests included, on a build with AddressSanitizer and UBSan in a build
# directory of its own. LeakSanitizer passes over the colour pairs ncursesw never frees
# (tests/sanitize/lsan.supp) and nothing else; it takes the slow unwinder to see that a leak
# comes through ncursesw, whose frames keep no frame pointer.
SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS = -O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined \
  -fno-sanitize-recover=undefined -Wno-maybe-uninitialized
SANITIZE_ENV = ASAN_OPTIONS=fast_unwind_on_malloc=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1

test-sanitize:
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Sanitize \
	  -DCMAKE_CXX_FLAGS_SANITIZE="$(SANITIZE_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" \
	  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
	$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# ---- Fuzzing ----------------------------------------------------------------------------------
# The libFuzzer harnesses of tests/fuzz, built with clang in a build directory of its own, seeded
# from the usage logs of tests/fixtures and run for FUZZ_SECONDS each on every core: one over a
# whole batch run, one over the scan in parts against the scan of one reader. Any finding (a
# crash, a sanitizer report, a failed check, a hang, a memory blow-up) stops it with an error
# and leaves its input in $(FUZZ_DIR)/findings. The runs work in a scratch directory on
# /dev/shm where there is one, since every report is synced to disk.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CXX ?= clang++
FUZZ_SEEDS = $(FUZZ_DIR)/seeds
FUZZ_PROBE = extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }
# Runs the harness $(1) on the corpus $(FUZZ_DIR)/corpus/$(1), seeded from $(FUZZ_SEEDS)/$(1).
FUZZ_RUN = scratch=$$(test -d /dev/shm && echo /dev/shm || echo $(abspath $(FUZZ_DIR))); \
	work=$$(mktemp -d "$$scratch/dialsum-fuzz.XXXXXX") || exit 1; \
	mkdir -p $(FUZZ_DIR)/corpus/$(1); \
	TMPDIR=$$work $(FUZZ_DIR)/tests/fuzz/$(1) -fork=$(JOBS) \
	  -max_total_time=$(FUZZ_SECONDS) -timeout=10 -ignore_crashes=0 -ignore_timeouts=0 \
	  -ignore_ooms=0 -print_funcs=0 -artifact_prefix=$(abspath $(FUZZ_DIR))/findings/ \
	  $(FUZZ_DIR)/corpus/$(1) $(FUZZ_SEEDS)/$(1); \
	status=$$?; rm -rf "$$work"; exit $$status

fuzz:
	@command -v $(FUZZ_CXX) >/dev/null || { echo "make fuzz: $(FUZZ_CXX) not found;" \
	  "install clang (Debian: apt-get install clang libclang-rt-dev)" >&2; exit 1; }
	@echo '$(FUZZ_PROBE)' | $(FUZZ_CXX) -fsanitize=fuzzer -x c++ - -o /dev/null || { echo \
	  "make fuzz: $(FUZZ_CXX) cannot link libFuzzer (Debian: apt-get install libclang-rt-dev)" >&2; \
	  exit 1; }
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DDIALSUM_FUZZ=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target dialsum_fuzz parted_scan_fuzz
	rm -rf $(FUZZ_SEEDS) && mkdir -p $(FUZZ_SEEDS)/dialsum_fuzz $(FUZZ_SEEDS)/parted_scan_fuzz \
	  $(FUZZ_DIR)/findings
	@find tests/fixtures -type f -iname '*.log' ! -iname '*dialsum.log' | while read -r log; do \
	  name=$$(echo "$$log" | tr / _); \
	  { printf '\000\000950101950201A'; cat "$$log"; } > $(FUZZ_SEEDS)/dialsum_fuzz/$$name; \
	  { printf '\011\000950101950201O'; cat "$$log"; } > $(FUZZ_SEEDS)/dialsum_fuzz/replace_$$name; \
	  { printf '\000'; cat "$$log"; } > $(FUZZ_SEEDS)/parted_scan_fuzz/$$name; \
	  { printf '\377'; cat "$$log"; } > $(FUZZ_SEEDS)/parted_scan_fuzz/window_$$name; \
	done
	@$(call FUZZ_RUN,dialsum_fuzz)
	@$(call FUZZ_RUN,parted_scan_fuzz)
