# The project's two commands (and a few more). Each first installs what is missing; plain
# `make` builds. The project's own builds treat warnings as errors.
BUILD ?= build
SAN_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test test-sanitize test-tsan build build-sanitize bench setup clean

.DEFAULT_GOAL := build

setup:
	@bash tools/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DTW_WARNINGS_AS_ERRORS=ON $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The game's main job: a bounded headless run.
run: build
	$(BUILD)/player/tarnwell

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(SAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON -DTW_WARNINGS_AS_ERRORS=ON $(CMAKE_FLAGS)

build-sanitize: setup $(SAN_BUILD)/build.ninja
	cmake --build $(SAN_BUILD) -j $(JOBS)

test-sanitize: build-sanitize
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The thread sanitizer over the code that runs on worker threads (CTest label "threads": the
# job system and the fit index's job with every main-thread write during a job), in its own
# folder, with the jobs on the plain-thread back-end. No suppressions. Only the labelled
# programs are built.
TSAN_TARGETS = test_engine_jobs test_engine_jobs_planted_race test_gamecore_board_fit

$(TSAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_TSAN=ON -DTW_WARNINGS_AS_ERRORS=ON $(CMAKE_FLAGS)

test-tsan: setup $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TARGETS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS=second_deadlock_stack=1 ctest --output-on-failure -j $(JOBS) -L threads

# Every benchmark program the build made.
bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) build-release
