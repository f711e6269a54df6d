# A thin wrapper over CMake: make, make run, make test, make install.
BUILD ?= build
SANITIZE ?= OFF
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure run demo test install clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@bash scripts/dependencies.sh

configure: deps
	@cmake -S . -B $(BUILD) -DTARNWICK_SANITIZE=$(SANITIZE) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

$(BUILD)/demo/pdata.hst:
	$(MAKE) --no-print-directory demo

demo: all
	rm -rf $(BUILD)/demo
	$(BUILD)/make_demo_game $(BUILD)/demo

run: all $(BUILD)/demo/pdata.hst
	cd $(BUILD)/demo && ../tarnwick

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: all
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
