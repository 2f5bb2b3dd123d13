# Plateful: `make play` runs the game, `make test` runs every test.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
DATA_DIR   ?= $(HOME)/.local/share/plateful
CMAKE_FLAGS ?=

.PHONY: all deps build build-asan build-fuzz fuzz test-fuzz play test test-fast test-asan bench cpu-idle start-time durability durability-damage gallery clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD_ASAN)/CMakeCache.txt:
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DPLATEFUL_SANITIZE=ON -DPLATEFUL_BUILD_BENCH=OFF $(CMAKE_FLAGS)

build-asan: deps $(BUILD_ASAN)/CMakeCache.txt
	cmake --build $(BUILD_ASAN) -j $(JOBS)

# The libFuzzer targets: a clang build of its own (ASan, UBSan and coverage), so the g++ trees
# stay as they are. Release, like the plain build: the fuzzers want speed, not debug info. Only
# the fuzzers are built here; `cmake --build build-fuzz` builds the whole project with clang.
$(BUILD_FUZZ)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=Release -DPLATEFUL_FUZZ=ON $(CMAKE_FLAGS)

build-fuzz: deps $(BUILD_FUZZ)/CMakeCache.txt
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzzers

# Every fuzzer for FUZZ_SECONDS (default 60) from the corpus in fuzz/corpus/.
fuzz: build-fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/run-fuzzers $(BUILD_FUZZ)

test-fuzz: fuzz

play: build
	@bash scripts/play.sh $(BUILD) "$(DATA_DIR)"

# The plain suite, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, then
# every fuzzer for a minute.
test: test-fast test-asan
	$(MAKE) test-fuzz FUZZ_SECONDS=60

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# Every benchmark; fails when one fails. The windowed ones run in Xvfb when there is no display.
bench: build
	@bash scripts/run-benches $(BUILD)

# The game's share of a core in a virtual display: focused idle, unfocused and hidden.
cpu-idle: build
	@bash scripts/cpu-idle $(BUILD)

# Start to first frame: windowed beside a bare SDL2 window, and headless.
start-time: build
	@bash scripts/start-time $(BUILD)

# The auto-playing game killed at random moments; its save is checked after every kill.
durability: build
	$(BUILD)/tools/durability/plateful-durability

# The same with the store damaged between kills (a flipped byte, a removed journal).
durability-damage: build
	$(BUILD)/tools/durability/plateful-durability --damage --rounds 60

# A PNG of every window in every language: build/gallery/<language>/<window>.png.
gallery: build
	@bash scripts/gallery.sh $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
