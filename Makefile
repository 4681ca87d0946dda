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

# The scan against grep and wc on a generated usage log of BENCH_SIZE bytes, in MB/s; their
# repetitions interleaved, so that a slow spell of a shared machine falls on all three alike.
BENCH_SIZE ?= 200M
BENCH_LOG = $(BUILD_DIR)/bench.log
GEN_LOG = $(BUILD_DIR)/gen_usage_log --days 3650 --keys 40 --seed 1

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target scan_bench gen_usage_log
	@test -f $(BENCH_LOG) || $(GEN_LOG) --size $(BENCH_SIZE) --output $(BENCH_LOG)
	$(BUILD_DIR)/bench/scan_bench --log=$(BENCH_LOG) --benchmark_enable_random_interleaving=true

# The peak memory of a scan of a 10 MB and of a 1 GB log: the same, whatever the size.
bench-memory: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target scan_peak_memory gen_usage_log
	@test -f $(BUILD_DIR)/memory-10m.log || $(GEN_LOG) --size 10M --output $(BUILD_DIR)/memory-10m.log
	@test -f $(BUILD_DIR)/memory-1g.log || $(GEN_LOG) --size 1G --output $(BUILD_DIR)/memory-1g.log
	$(BUILD_DIR)/bench/scan_peak_memory $(BUILD_DIR)/memory-10m.log
	$(BUILD_DIR)/bench/scan_peak_memory $(BUILD_DIR)/memory-1g.log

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
