# Some FX tests compare against renders stored in tests/fx/fixtures.
target_compile_definitions(${exe} PRIVATE QOR_SOURCE_DIR_AT_BUILD="${PROJECT_SOURCE_DIR}")
