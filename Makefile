BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all configure test install clean run report

all: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

test: all
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

install: all
	cmake --install $(BUILD_DIR)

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
