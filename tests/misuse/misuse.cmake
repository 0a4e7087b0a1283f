# A processor built without WholeProcessor does not compile: one object library per case
# of WholeProcessorMisuse.cpp, built only by the check, never by the default build.
include("${CMAKE_CURRENT_LIST_DIR}/cases.cmake")
list(LENGTH QOR_MISUSE_CASES qor_misuse_count)
foreach(index RANGE 0 ${qor_misuse_count})
    add_library(qor_misuse_${index} OBJECT EXCLUDE_FROM_ALL "${CMAKE_CURRENT_LIST_DIR}/WholeProcessorMisuse.cpp")
    target_compile_definitions(qor_misuse_${index} PRIVATE QOR_MISUSE_CASE=${index})
    target_link_libraries(qor_misuse_${index} PRIVATE qor_processor qor_module_eq)
endforeach()
add_test(NAME WholeProcessorMisuse
         COMMAND "${CMAKE_COMMAND}" "-DBUILD_DIR=${CMAKE_BINARY_DIR}" -P "${CMAKE_CURRENT_LIST_DIR}/ExpectCompileErrors.cmake")
# The cases run the build tool in this build tree: never beside another test that does.
set_tests_properties(WholeProcessorMisuse PROPERTIES LABELS misuse RESOURCE_LOCK build_tree TIMEOUT 600)
