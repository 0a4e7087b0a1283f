# GUI tests render through the offscreen harness and read its catalogue.
target_link_libraries(${exe} PRIVATE qor_snapshot)

# The knob board in a real window, pressed and held with xdotool.
add_test(NAME gui.knobs_live_session
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/knobs_live_session.sh" $<TARGET_FILE:qor_snapshot_tool>
                 "${CMAKE_CURRENT_BINARY_DIR}/knobs-live-session")
set_tests_properties(gui.knobs_live_session PROPERTIES TIMEOUT 60 LABELS "gui;xdotool")
