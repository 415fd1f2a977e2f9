# The project's two commands (and a few more). Each first installs what is missing; plain
# `make` builds. The project's own builds treat warnings as errors.
BUILD ?= build
SAN_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 1
KILLS ?= 1000
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test test-sanitize test-tsan test-kill fuzz build build-sanitize bench setup clean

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

# The thread sanitizer over the code that runs on worker threads, in its own folder, with the
# plain-thread back-ends (the jobs on a std::thread pool, the dispatcher's and the Steam
# worker's queues under a mutex). No suppressions. Two passes: the programs labelled "threads"
# (the job system and the dispatcher, each with a planted race, the fit index's job) and, by
# suite, the tests of everything else on a worker: the thread dispatcher, the level store's save
# pipeline, the Steam worker, HTTP requests against the loopback server. Only the programs they
# need are built.
TSAN_TARGETS = test_engine_jobs test_engine_jobs_planted_race test_gamecore_board_fit \
  test_gamecore_dispatcher_planted_race test_gamecore_services test_engine_web test_gamecore_core \
  test_gamecore_platform_backends
TSAN_SUITES = '^(ThreadDispatcherTest|HttpRequestsTest|HttpRequestHandle|WebRequest|LevelStoreTest|SteamPlatform[A-Za-z]*Test)[.]'

$(TSAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_TSAN=ON -DTW_WARNINGS_AS_ERRORS=ON $(CMAKE_FLAGS)

test-tsan: setup $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TARGETS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS=second_deadlock_stack=1 ctest --output-on-failure -j $(JOBS) -L threads
	cd $(TSAN_BUILD) && TSAN_OPTIONS=second_deadlock_stack=1 ctest --output-on-failure -j $(JOBS) -R $(TSAN_SUITES)

# Kill-safety: the store driver killed with SIGKILL $(KILLS) times at random moments, every file
# checked after each kill, then the game started on what was left (CTest runs 100 of these).
test-kill: build
	rm -rf $(BUILD)/tests/kill/data-long
	$(BUILD)/tests/kill/kill_harness --driver $(BUILD)/tests/kill/kill_driver --kills $(KILLS) \
	  --folder $(BUILD)/tests/kill/data-long --player $(BUILD)/player/tarnwell

# libFuzzer over the readers of outside input, each target FUZZ_SECONDS (default 60), in its
# own clang build with the address and undefined-behaviour sanitizers. Only this installs clang.
FUZZ_TARGETS = ini_document map_layout tile_record level_record slot_text progress_values \
  localization_xml input_script game_server_answers

$(FUZZ_BUILD)/build.ninja:
	bash tools/setup.sh --fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++-14 $(CMAKE_FLAGS)

fuzz: setup $(FUZZ_BUILD)/build.ninja
	bash tools/setup.sh --fuzz
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	FUZZ_WORKERS=$(FUZZ_WORKERS) bash tests/fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# Every benchmark program the build made.
bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) build-release
