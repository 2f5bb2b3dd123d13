# Plateful: `make play` runs the game, `make test` runs the tests of every change, `make test-deep`
# the long runs as well.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_LINKED ?= build-linked
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
DATA_DIR   ?= $(HOME)/.local/share/plateful
PREFIX     ?= /usr/local
CMAKE_FLAGS ?=
DURABILITY_KILLS ?= 200
# The short kill run of every `make test`: enough kills to meet each phase of a save.
QUICK_KILLS ?= 40
QUICK_DAMAGE_ROUNDS ?= 20
DURABILITY  = $(BUILD)/tools/durability/plateful-durability

.PHONY: all deps build build-asan build-fuzz build-linked fuzz test-fuzz install package play test test-fast test-asan test-durability test-deep test-linked bench cpu-idle start-time durability durability-damage gallery balance clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Line tables are all a sanitizer's report needs (-g1): a fifth less to compile and link than -g.
$(BUILD_ASAN)/CMakeCache.txt:
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DPLATEFUL_SANITIZE=ON \
	  -DPLATEFUL_BUILD_BENCH=OFF $(CMAKE_FLAGS)

build-asan: deps $(BUILD_ASAN)/CMakeCache.txt
	cmake --build $(BUILD_ASAN) -j $(JOBS)

# The game, the dev server, the resources, the menu entry and the icon under PREFIX
# (DESTDIR is honoured too), binaries stripped. /usr/local needs root: sudo make install.
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# A .deb of the same files under /usr, its dependencies declared: $(BUILD)/plateful_*.deb.
package: build
	cd $(BUILD) && cpack -G DEB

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

# What every change runs (and CI): the plain suite, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer (each with every fuzz corpus file replayed as a test case), then a
# short kill test, plain and with a damaged store. Quick enough for a 2-core machine.
test: test-fast test-asan
	$(MAKE) test-durability

# The long runs, before a release or after work on the store, the readers or the SDL tables:
# everything `make test` does, then every resource in every kind of damage, the 200 + 60 kills,
# every clang fuzzer for FUZZ_SECONDS, the benchmarks once, and the suite of a build with SDL
# linked instead of opened on need.
test-deep: test
	cd $(BUILD) && PLATEFUL_DEEP_TESTS=1 ctest --output-on-failure -R '^ResourceDamageTest\.Deep'
	$(MAKE) durability durability-damage
	$(MAKE) fuzz
	$(MAKE) bench
	$(MAKE) test-linked

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The short kill test of `make test`: QUICK_KILLS kills, then QUICK_DAMAGE_ROUNDS rounds with the
# store damaged between kills, one after the other (the kills are timed, so they do not share
# the machine with each other).
test-durability: build
	$(DURABILITY) --rounds $(QUICK_KILLS)
	$(DURABILITY) --damage --rounds $(QUICK_DAMAGE_ROUNDS)

# SDL's libraries linked, the tables filled from them: the build for systems without dlopen.
$(BUILD_LINKED)/CMakeCache.txt:
	cmake -S . -B $(BUILD_LINKED) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLATEFUL_SDL_LINKED=ON -DPLATEFUL_BUILD_BENCH=OFF $(CMAKE_FLAGS)

build-linked: deps $(BUILD_LINKED)/CMakeCache.txt
	cmake --build $(BUILD_LINKED) -j $(JOBS)

test-linked: build-linked
	cd $(BUILD_LINKED) && ctest --output-on-failure -j $(JOBS)

# Every benchmark; fails when one fails. The windowed ones run in Xvfb when there is no display.
bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@bash scripts/run-benches $(BUILD)

# The game's share of a core in a virtual display: focused idle, unfocused and hidden, then focused
# at the sizes of CPU_IDLE_SIZES (default 1080x1920) and with CPU_IDLE_OPEN (default RewardView) open.
cpu-idle: build
	@bash scripts/cpu-idle $(BUILD)

# Start to first frame: windowed beside a bare SDL2 window, and headless.
start-time: build
	@bash scripts/start-time $(BUILD)

# The auto-playing game killed at random moments; its save is checked after every kill.
durability: build
	$(DURABILITY) --rounds $(DURABILITY_KILLS)

# The same with the store damaged between kills (a flipped byte, a removed journal).
durability-damage: build
	$(DURABILITY) --damage --rounds 60

# Sixty simulated days of three player profiles on the real game (BALANCE_DAYS=N for another
# length): build/balance/report.md with its plots and CSVs; prints the economy targets with PASS
# or FAIL. The targets up to day 60 need the full sixty; a regular day takes about a second.
BALANCE_DAYS ?= 60
balance: build
	$(BUILD)/tools/sim/plateful-sim --days $(BALANCE_DAYS) --frame 0.0333333 --out $(BUILD)/balance \
	  --profile tools/sim/profiles/casual.json --profile tools/sim/profiles/regular.json \
	  --profile tools/sim/profiles/grinder.json

# A PNG of every window in every language: build/gallery/<language>/<window>.png, and the
# main windows at 150 % text: build/gallery/<language>-150/<window>.png.
gallery: build
	@bash scripts/gallery.sh $(BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_LINKED)

# Resident size of the windowed game over an hour of bot play (MEMORY_WIDTH x MEMORY_HEIGHT,
# default 1080 x 1920; MEMORY_PLAY_SECONDS of game time run MEMORY_SPEED times faster).
.PHONY: memory-growth
memory-growth: build
	@bash scripts/memory-growth $(BUILD)
