# Every target that builds first installs what is missing (scripts/install-deps.sh).
BUILD       ?= build
BUILD_ASAN  ?= build-asan
BUILD_FUZZ  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc)
# CI turns warnings into errors.
WERROR      ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS ?=
# The build's own make runs below this one: no "Entering directory" lines.
MAKEFLAGS   += --no-print-directory

.PHONY: all deps configure build run test test-asan bench fuzz format format-check lint clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTAVLO_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what it runs: the game and the server, not the tests and benchmarks.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tavlo tavlo-server
	@bash scripts/run-game.sh $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DTAVLO_SANITIZE=ON -DTAVLO_BUILD_BENCH=OFF \
		-DTAVLO_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_ASAN) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS)

# Fuzzes the reply dispatch, the server's request handling and the layout reader for
# FUZZ_SECONDS each, from the seeds under fuzz/ (scripts/run-fuzz.sh).
fuzz: deps
	@CC=clang CXX=clang++ cmake -S fuzz -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_FUZZ) -j $(JOBS)
	@bash scripts/run-fuzz.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD)

format: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Changes nothing; fails listing every file that `make format` would change.
format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror && echo "format: ok"

lint: configure
	@bash scripts/lint.sh $(BUILD) $(JOBS)

clean:
	@rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)
