# A thin wrapper over CMake: make, make run, make test, make install, make fuzz, make bench,
# make package.
BUILD ?= build
SANITIZE ?= OFF
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TIMEOUT ?= 10
# CMake's builds run make below this one; lines that name its folders say nothing here.
MAKEFLAGS += --no-print-directory

CONFIGURE = cmake -S . -B $(BUILD) -DTARNWICK_SANITIZE=$(SANITIZE) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

.PHONY: all program run demo reference test test-sanitize bench fuzz install package clean

# Each target first checks for the Debian packages it needs, as scripts/dependencies.sh lists
# them by target: as root it installs what is missing, saying so as it starts; otherwise it
# stops with the one line that names what to install. A check that fails without a word
# stops too. The check's own lines (its standard output) reach the terminal as they come;
# what it says on failure (its standard error) becomes make's one line of error.
needs = $(eval PACKAGE_PROBLEM := $(shell out=$$(bash scripts/dependencies.sh $(1) 3>&2 2>&1 1>&3) || echo "$${out:-scripts/dependencies.sh $(1) failed}"))$(if $(PACKAGE_PROBLEM),$(error $(PACKAGE_PROBLEM)),@:)

# Each step says what it starts, so that a first run, which installs and configures, is
# not a silent wait; CMake's report of its checks says nothing and is kept quiet.
configure = @echo "configuring the build in $(BUILD)/..."; $(CONFIGURE) $(1) >/dev/null

# The program, its manual page and the demo game's maker; no test.
define build_program
	$(call configure,-DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF)
	@echo "building the program..."
	@cmake --build $(BUILD) -j $(JOBS)
endef

# The program and every test.
all:
	$(call needs,test)
	$(call configure,-DTARNWICK_TESTS=ON -DTARNWICK_BENCH=OFF)
	@echo "building the program and the tests..."
	@cmake --build $(BUILD) -j $(JOBS)

program:
	$(call needs,run)
	$(build_program)

demo: program
	@rm -rf $(BUILD)/demo
	@$(BUILD)/make_demo_game $(BUILD)/demo

# The manual page's table of field codes, written afresh from the record descriptions.
reference: program
	bash scripts/code_table.sh $(BUILD)/make_reference doc/tarnwick.1

# The demo game is written only when it is missing; make demo writes it afresh.
run: program
	@test -f $(BUILD)/demo/pdata.hst || $(BUILD)/make_demo_game $(BUILD)/demo
	@cd $(BUILD)/demo && ../tarnwick

test: all
	@echo "running the tests..."
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
test-sanitize:
	$(MAKE) test BUILD=build-sanitize SANITIZE=ON

# Builds the benchmarks of bench/ with the program and prints every figure beside its floor.
# Not part of make test.
bench:
	$(call needs,bench)
	$(call configure,-DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=ON)
	@echo "building the program and the benchmarks..."
	@cmake --build $(BUILD) -j $(JOBS)
	@echo "running the benchmarks..."
	@bash bench/run $(BUILD)

# Each fuzz target for FUZZ_SECONDS, FUZZ_JOBS processes at once, built with clang in its own
# folder; a run that takes over FUZZ_TIMEOUT seconds counts as a hang.
fuzz:
	$(call needs,fuzz)
	@echo "configuring the fuzz build in $(FUZZ_BUILD)/..."
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF >/dev/null
	@echo "building the fuzz targets..."
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target full_screen_fuzzer command_line_fuzzer
	@echo "fuzzing..."
	@bash fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TIMEOUT)

install: program
	cmake --install $(BUILD)

# A Debian package of the binary, its manual page, copyright and changelog, in $(BUILD)/.
package:
	$(call needs,package)
	$(build_program)
	@echo "building the Debian package..."
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
