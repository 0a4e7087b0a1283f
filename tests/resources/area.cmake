# The resource tests also exercise the offscreen rendering harness.
target_link_libraries(${exe} PRIVATE qor_snapshot)
target_compile_definitions(${exe} PRIVATE QOR_SOURCE_DIR_AT_BUILD="${PROJECT_SOURCE_DIR}")
