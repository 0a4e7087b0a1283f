# GUI tests render through the offscreen harness and read its catalogue.
target_link_libraries(${exe} PRIVATE qor_snapshot)

# End to end under a private display: the live buttons window driven by xdotool.
find_program(QOR_XDOTOOL xdotool)
find_program(QOR_XVFB Xvfb)
if(QOR_XDOTOOL AND QOR_XVFB)
    add_test(NAME gui_buttons_live_e2e
             COMMAND bash "${PROJECT_SOURCE_DIR}/tests/gui/buttons_live_e2e.sh" $<TARGET_FILE:qor_snapshot_tool>
                     "${CMAKE_BINARY_DIR}/e2e/buttons-live")
    set_tests_properties(gui_buttons_live_e2e PROPERTIES LABELS "gui;e2e" TIMEOUT 60
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
