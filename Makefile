# A thin wrapper over CMake: make, make run, make test, make install, make fuzz.
BUILD ?= build
SANITIZE ?= OFF
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TIMEOUT ?= 10

.PHONY: all deps configure run demo test test-sanitize bench fuzz install package clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

# Stops with the one line that names what to install when a package is missing.
deps:
	$(eval PACKAGE_PROBLEM := $(shell out=$$(bash scripts/dependencies.sh 2>&1) || echo "$$out"))
	$(if $(PACKAGE_PROBLEM),$(error $(PACKAGE_PROBLEM)),@:)

configure: deps
	@cmake -S . -B $(BUILD) -DTARNWICK_SANITIZE=$(SANITIZE) -DTARNWICK_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

demo: all
	rm -rf $(BUILD)/demo
	$(BUILD)/make_demo_game $(BUILD)/demo

# The demo game is written only when it is missing; make demo writes it afresh.
run: all
	@test -f $(BUILD)/demo/pdata.hst || $(BUILD)/make_demo_game $(BUILD)/demo
	cd $(BUILD)/demo && ../tarnwick

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
test-sanitize:
	$(MAKE) test BUILD=build-sanitize SANITIZE=ON

# Builds the benchmarks of bench/ with the program and prints every figure beside its floor.
# Not part of make test.
bench: deps
	@cmake -S . -B $(BUILD) -DTARNWICK_SANITIZE=$(SANITIZE) -DTARNWICK_BENCH=ON -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	bash bench/run $(BUILD)

# Each fuzz target for FUZZ_SECONDS, FUZZ_JOBS processes at once, built with clang in its own
# folder; a run that takes over FUZZ_TIMEOUT seconds counts as a hang.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target full_screen_fuzzer command_line_fuzzer
	bash fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TIMEOUT)

install: all
	cmake --install $(BUILD)

# A Debian package of the binary and its manual page, in $(BUILD)/.
package: all
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
