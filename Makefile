# Front door of the project. `make run` and `make test` work on a fresh Debian machine:
# they install what is missing, configure, build, and then run.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Seconds each fuzz target runs for under `make fuzz`.
FUZZ_SECONDS ?= 600
# Cycles of every user action under `make soak` and `make soak-asan`.
SOAK_CYCLES ?= 10000
# The sanitizers' settings for `make asan` and `make soak-asan`. The runtime's own record of
# dynamic TLS is off: on current glibc a library's thread-local block is a plain heap block, and the
# runtime's guess at its size reads the heap's chunk header instead whenever the block happens to
# start 16 bytes into a page, which depends only on how many allocations came before (one more Qt
# plugin on the disk is enough). The leak check's tracer then scans the bogus range and crashes at
# exit. The loader's tables still reach those blocks, so the leak check loses nothing.
ASAN_RUN_OPTIONS = detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0

.PHONY: all deps configure build run run-solan test asan fuzz fuzz-replay soak soak-asan screenshots bench photo package clean

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# A program is built with what it runs: itself, and the screen grab for a virtual display; the
# tests are built when `make test` asks for them.
run: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target Settings screengrab
	@./scripts/run-program.sh $(BUILD) app/kt-varne-settings run

run-solan: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target SolanSettings screengrab
	@./scripts/run-program.sh $(BUILD) solan/kt-solan-settings run-solan

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=$(ASAN_RUN_OPTIONS) \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		ctest --output-on-failure -j $(JOBS)

fuzz: deps
	FUZZ_BUILD=$(FUZZ_BUILD) JOBS=$(JOBS) ./scripts/fuzz.sh run $(FUZZ_SECONDS)

fuzz-replay: deps
	FUZZ_BUILD=$(FUZZ_BUILD) JOBS=$(JOBS) ./scripts/fuzz.sh replay

soak: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/soak/soak $(SOAK_CYCLES)

soak-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target soak
	QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=$(ASAN_RUN_OPTIONS) \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		$(ASAN_BUILD)/soak/soak $(SOAK_CYCLES)

screenshots: build
	@./scripts/screenshots.sh $(BUILD)

bench: build
	@./scripts/bench.sh $(BUILD)

# One Debian package per program, written into the build folder.
package: build
	cd $(BUILD) && cpack

photo: build
	$(BUILD)/tools/boardphoto/boardphoto app/board.jpg
	$(BUILD)/tools/boardphoto/boardphoto --board kt-solan solan/board.jpg

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
