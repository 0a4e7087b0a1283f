# The install tests run `cmake --install` on this build tree and tools/install.sh on
# its artefacts, so every deliverable (Standalones too) must be built first.
target_link_libraries(${exe} PRIVATE qor_host_harness)
add_dependencies(${exe} qor_deliverables)
target_compile_definitions(${exe} PRIVATE
    QOR_CMAKE_COMMAND="${CMAKE_COMMAND}"
    QOR_BUILD_DIR="${CMAKE_BINARY_DIR}"
    QOR_INSTALL_SCRIPT="${PROJECT_SOURCE_DIR}/tools/install.sh")
