# Front door of the project. `make run` and `make test` work on a fresh Debian machine:
# they install what is missing, configure, build, and then run.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run run-solan test asan screenshots bench photo package clean

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run-program.sh $(BUILD) app/Settings run

run-solan: build
	@./scripts/run-program.sh $(BUILD) solan/SolanSettings run-solan

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		ctest --output-on-failure -j $(JOBS)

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
	rm -rf $(BUILD) $(ASAN_BUILD)
