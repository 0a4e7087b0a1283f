target_link_libraries(${exe} PRIVATE qor_host_harness)
# The bundles the tests load reach the test program's fork (NoChildProcesses.cpp) too.
target_link_options(${exe} PRIVATE "LINKER:--export-dynamic-symbol=fork")
# So are their thread starts, to the counter of ThreadStarts.cpp (builds without sanitizers).
if(QOR_SANITIZE STREQUAL "")
    target_link_options(${exe} PRIVATE "LINKER:--export-dynamic-symbol=pthread_create")
endif()
# The LV2 choices test builds each product's processor in-process for its parameters.
get_property(QOR_MODULE_LIBRARIES GLOBAL PROPERTY QOR_MODULE_LIBRARIES)
foreach(lib IN LISTS QOR_MODULE_LIBRARIES)
    target_link_libraries(${exe} PRIVATE ${lib})
endforeach()

# The re-prepare loop again under a memory checker: a callback that ran on a destroyed
# processor shows as an invalid read there even when the Release run happens to survive
# it. Valgrind checks the plug-ins as the Release build makes them; the sanitizer builds'
# bundles carry their own checks instead (valgrind cannot run a sanitized program).
find_program(QOR_VALGRIND valgrind)
if(QOR_VALGRIND AND QOR_SANITIZE STREQUAL "")
    add_test(NAME HostReprepareUnderMemcheck
             COMMAND "${QOR_VALGRIND}" --error-exitcode=9 --quiet "--suppressions=${PROJECT_SOURCE_DIR}/tools/valgrind.supp"
                     "$<TARGET_FILE:${exe}>"
                     "--gtest_filter=Products/HostReprepare.*")
    set_tests_properties(HostReprepareUnderMemcheck PROPERTIES
        LABELS "host;memcheck"
        ENVIRONMENT "QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR};QOR_REPREPARE_COUNT=120"
        TIMEOUT 900)
endif()
