BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all configure test bench bench-memory install package clean run report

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

# The peak memory of a scan of a 10 MB and of a 1 GB log: the same, whatever the size.
GEN_LOG = $(BUILD_DIR)/gen_usage_log --days 3650 --keys 40 --seed 1
bench-memory: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target scan_peak_memory gen_usage_log
	@test -f $(BUILD_DIR)/bench-10M-40.log || $(GEN_LOG) --size 10M --output $(BUILD_DIR)/bench-10M-40.log
	@test -f $(BUILD_DIR)/bench-1G-40.log || $(GEN_LOG) --size 1G --output $(BUILD_DIR)/bench-1G-40.log
	$(BUILD_DIR)/bench/scan_peak_memory $(BUILD_DIR)/bench-10M-40.log
	$(BUILD_DIR)/bench/scan_peak_memory $(BUILD_DIR)/bench-1G-40.log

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
