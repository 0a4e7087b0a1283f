# GUI tests render through the offscreen harness and read its catalogue.
target_link_libraries(${exe} PRIVATE qor_snapshot)

# End to end under a private Xvfb: xdotool opens the live combo entry's menus.
add_test(NAME gui_e2e_laf_combo_live
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gui/e2e/laf-combo-live.sh" $<TARGET_FILE:qor_snapshot_tool>
            "${CMAKE_CURRENT_BINARY_DIR}/e2e/laf-combo-live")
set_tests_properties(gui_e2e_laf_combo_live PROPERTIES TIMEOUT 300 LABELS "gui;e2e;xdotool")

# Real menus close when another process takes the focus: the live menu tests run alone.
add_test(NAME gui_combo_menu_live COMMAND ${exe} --gtest_filter=ComboMenuLive.*)
set_tests_properties(gui_combo_menu_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The slider and toggle styles end to end: real clicks on the live toggle sheet.
add_test(NAME gui_e2e_toggles_live
    COMMAND bash "${PROJECT_SOURCE_DIR}/tests/gui/e2e/toggles_live.sh" $<TARGET_FILE:qor_snapshot_tool>
            "${CMAKE_CURRENT_BINARY_DIR}/e2e/toggles-live")
set_tests_properties(gui_e2e_toggles_live PROPERTIES LABELS "gui;xdotool" TIMEOUT 300 SKIP_RETURN_CODE 77)
# The knob board in a real window, pressed and held with xdotool.
add_test(NAME gui.knobs_live_session
         COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/knobs_live_session.sh" $<TARGET_FILE:qor_snapshot_tool>
                 "${CMAKE_CURRENT_BINARY_DIR}/knobs-live-session")
set_tests_properties(gui.knobs_live_session PROPERTIES TIMEOUT 300 LABELS "gui;xdotool")
# End to end under a private display: the live buttons window driven by xdotool.
find_program(QOR_XDOTOOL xdotool)
find_program(QOR_XVFB Xvfb)
if(QOR_XDOTOOL AND QOR_XVFB)
    add_test(NAME gui_buttons_live_e2e
             COMMAND bash "${PROJECT_SOURCE_DIR}/tests/gui/buttons_live_e2e.sh" $<TARGET_FILE:qor_snapshot_tool>
                     "${CMAKE_BINARY_DIR}/e2e/buttons-live")
    set_tests_properties(gui_buttons_live_e2e PROPERTIES LABELS "gui;e2e;xdotool" TIMEOUT 300
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
# The preset bar's real menus and dialogs: alone, like the other live menu tests.
add_test(NAME gui_preset_panel_live COMMAND ${exe} --gtest_filter=PresetPanelLive.*)
set_tests_properties(gui_preset_panel_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The preset bar end to end: xdotool saves through the real save dialog, meets the
# replace question and opens the menu (a real processor behind the bar).
add_test(NAME gui_e2e_preset_panel_live
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gui/e2e/preset-panel-live.sh" $<TARGET_FILE:qor_snapshot_tool>
            "${CMAKE_CURRENT_BINARY_DIR}/e2e/preset-panel-live")
set_tests_properties(gui_e2e_preset_panel_live PROPERTIES TIMEOUT 300 LABELS "gui;e2e;xdotool" SKIP_RETURN_CODE 77)
# A built Standalone driven by xdotool through e2e/NAME.steps, its saved state then read by
# the GUI tests matching FILTER (tests/gui/e2e/standalone-session.sh); the shots named
# after FILTER must not be blank. Alone on the display.
function(qor_standalone_session target name filter)
    if(NOT TARGET ${target})
        return()
    endif()
    string(REPLACE "-" "_" test_name "gui_e2e_${name}")
    add_test(NAME ${test_name}
        COMMAND bash "${PROJECT_SOURCE_DIR}/tests/gui/e2e/standalone-session.sh"
                $<TARGET_FILE:${target}> $<TARGET_FILE:${exe}> "${CMAKE_CURRENT_BINARY_DIR}/e2e/${name}"
                ${name} "${filter}" ${ARGN})
    set_tests_properties(${test_name} PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 LABELS "gui;e2e;xdotool" SKIP_RETURN_CODE 77)
endfunction()

# Widgets that read an EQ are also tried on the EQ module's processor.
get_property(QOR_MODULE_LIBRARIES GLOBAL PROPERTY QOR_MODULE_LIBRARIES)
foreach(lib IN LISTS QOR_MODULE_LIBRARIES)
    target_link_libraries(${exe} PRIVATE ${lib})
endforeach()

# Sessions that drive a real display (xdotool, real menus and dialogs) wait on paints and
# focus: they run alone so that a loaded machine cannot starve them. Every test that drives
# a display through xdotool carries the label "xdotool" (tools/test.sh retries only those).
foreach(t gui_e2e_laf_combo_live gui_e2e_toggles_live gui.knobs_live_session gui_buttons_live_e2e
          gui_e2e_preset_panel_live)
    if(TEST ${t})
        set_tests_properties(${t} PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()
# Holding a carousel arrow is judged against the real pointer: runs alone on the display.
add_test(NAME gui_carousel_hold_live COMMAND ${exe} --gtest_filter=CarouselLive.*)
set_tests_properties(gui_carousel_hold_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 60 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The dynamics page end to end: xdotool presses "Freq" in a live window on a private display.
add_test(NAME gui_dynamics_history_e2e COMMAND ${exe} --gtest_filter=DynamicsEndToEnd.*)
set_tests_properties(gui_dynamics_history_e2e PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 LABELS "gui;xdotool"
    ENVIRONMENT "QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR};QOR_SNAPSHOT_TOOL=$<TARGET_FILE:qor_snapshot_tool>")
# Real presses on the dynamics pages of every build (history choice, picker arrows): alone
# on the display.
add_test(NAME gui_dynamics_pages_live COMMAND ${exe} --gtest_filter=*DynamicsPagesLive.*)
set_tests_properties(gui_dynamics_pages_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The distortion page end to end: xdotool drags DRIVE in a live window on a private display.
add_test(NAME gui_distortion_drag_e2e COMMAND ${exe} --gtest_filter=DistortionEndToEnd.*)
set_tests_properties(gui_distortion_drag_e2e PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 LABELS "gui;xdotool"
    ENVIRONMENT "QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR};QOR_SNAPSHOT_TOOL=$<TARGET_FILE:qor_snapshot_tool>")
# The main editor in a real window: its menu, its settings panel, hover, and opening and
# closing it while audio runs with menus and dialogs open.
add_test(NAME gui_main_editor_live COMMAND ${exe} --gtest_filter=MainEditorLive.*)
set_tests_properties(gui_main_editor_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 240 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The main editor end to end in the built Standalone: drag, Add Tab, close, saved state.
qor_standalone_session(QORMelisna_Standalone main-editor-standalone "StandaloneSavedState.*")
# The time page end to end: xdotool clicks Ping-Pong and drags Width in a live window.
add_test(NAME gui_time_pingpong_width_e2e COMMAND ${exe} --gtest_filter=TimeEndToEnd.*)
set_tests_properties(gui_time_pingpong_width_e2e PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 LABELS "gui;xdotool"
    ENVIRONMENT "QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR};QOR_SNAPSHOT_TOOL=$<TARGET_FILE:qor_snapshot_tool>")
# The EQ advanced page end to end: xdotool drags a band thumb in a live window on a private display.
add_test(NAME gui_eq_thumb_drag_e2e COMMAND ${exe} --gtest_filter=EqEndToEnd.*)
set_tests_properties(gui_eq_thumb_drag_e2e PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 LABELS "gui;xdotool"
    ENVIRONMENT "QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR};QOR_SNAPSHOT_TOOL=$<TARGET_FILE:qor_snapshot_tool>")
# Tests that move the display's real pointer (hover read from the X pointer, real clicks).
add_test(NAME gui_pointer_live COMMAND ${exe}
    --gtest_filter=ValueReadoutMouse.*:BandTypeToggle.ClicksChangeTheDrawingAtTheNextPaint)
set_tests_properties(gui_pointer_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The FX advanced page end to end: xdotool steps the picker and shift-presses a knob in a
# live window on a private display.
add_test(NAME gui_e2e_fx_pages_live
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gui/e2e/fx-pages-live.sh" $<TARGET_FILE:qor_snapshot_tool>
            "${CMAKE_CURRENT_BINARY_DIR}/e2e/fx-pages-live")
set_tests_properties(gui_e2e_fx_pages_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 LABELS "gui;e2e;xdotool" SKIP_RETURN_CODE 77)
# The distortion pages of every build in a window of their own (DRIVE and OUTPUT dragged
# under the Link rule, Link, bypass, picker and Reset clicked): alone on the display.
add_test(NAME gui_distortion_pages_live COMMAND ${exe} --gtest_filter=*DistortionPagesLive.*:*DistortionLinkLive.*)
set_tests_properties(gui_distortion_pages_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The Distortion Module's pages in a window of their own (held readouts, presses handed to
# the editor): alone on the display.
add_test(NAME gui_distortion_module_pages_live COMMAND ${exe} --gtest_filter=*DistortionModule*Live*)
set_tests_properties(gui_distortion_module_pages_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The module plug-ins' window: its switch and "DARK THEME" clicked through the peer.
add_test(NAME gui_module_editor_live COMMAND ${exe} --gtest_filter=AllModules/ModuleEditorLive.*)
set_tests_properties(gui_module_editor_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")

# --- Time Module (module plug-in) pages and editor ---
# Real presses and double clicks through the peer on the module's time pages: run alone.
add_test(NAME gui_time_module_pages_live COMMAND ${exe} --gtest_filter=TimeModulePagesLive.*)
set_tests_properties(gui_time_module_pages_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The Time Module end to end in the built Standalone: advanced page, Ping-Pong clicked on,
# Width dragged, closed by its title bar; the saved state holds both.
qor_standalone_session(QORTimeModule_Standalone time-module-standalone "TimeModuleStandaloneSavedState.*")
# The Dynamics Module's pages: the editor's events and the reset window on the display,
# alone.
add_test(NAME gui_dynamics_module_pages_live
    COMMAND ${exe} --gtest_filter=DynamicsModulePagesLive.*:DynamicsModuleReset.*)
set_tests_properties(gui_dynamics_module_pages_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The Dynamics Module end to end in its built Standalone: switch and "DARK THEME" clicked.
if(TARGET QORDynamicsModule_Standalone)
    add_test(NAME gui_e2e_dynamics_standalone
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gui/e2e/dynamics-standalone.sh"
                $<TARGET_FILE:QORDynamicsModule_Standalone> $<TARGET_FILE:${exe}>
                "${CMAKE_CURRENT_BINARY_DIR}/e2e/dynamics-standalone")
    set_tests_properties(gui_e2e_dynamics_standalone PROPERTIES RUN_SERIAL TRUE TIMEOUT 300
        LABELS "gui;e2e;xdotool" SKIP_RETURN_CODE 77)
endif()
# The FX pages of every build in a real window: the harmony swap by shift-presses.
add_test(NAME gui_fx_pages_live COMMAND ${exe} --gtest_filter=*FxPagesLive.*)
set_tests_properties(gui_fx_pages_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The FX Module's pages in a real window: events handed to the editor.
add_test(NAME gui_fx_module_pages_live COMMAND ${exe} --gtest_filter=FxModulePagesLive.*)
set_tests_properties(gui_fx_module_pages_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The FX Module end to end in its built Standalone: the picker stepped from Doubler on the
# advanced page, a shift-press on Harmony's LEVEL, and the saved state.
qor_standalone_session(QORFXModule_Standalone fx-module-standalone "FxModuleStandaloneSavedState.*" phone dry)
# The EQ Module end to end in its built Standalone: xdotool drags thumb 2, the saved
# state holds the new low-mid frequency.
qor_standalone_session(QOREQModule_Standalone eq-module-standalone "EqModuleStandaloneSavedState.*")
# The Distortion Module's window with a page pressed through the peer: alone on the display.
add_test(NAME gui_distortion_module_editor_live COMMAND ${exe} --gtest_filter=DistortionModuleEditorLive.*)
set_tests_properties(gui_distortion_module_editor_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The Distortion Module end to end in its built Standalone: DRIVE dragged with Link on.
qor_standalone_session(QORDistortionModule_Standalone distortion-module-standalone "DistortionModuleStandaloneSavedState.*")
# The EQ sliders' help texts under real pointer moves in the main editor and the EQ
# Module's window: alone on the display.
add_test(NAME gui_eq_help_text_live COMMAND ${exe} --gtest_filter=EqHelpTextLive.*)
set_tests_properties(gui_eq_help_text_live PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 LABELS "gui"
    ENVIRONMENT "QOR_SERIAL_DISPLAY=1;QOR_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
# The EQ Module's Standalone with no audio running: LOW-CUT and MASTER move the curve.
if(TARGET QOREQModule_Standalone)
    add_test(NAME gui_e2e_eq_curve_standalone
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gui/e2e/eq-curve-standalone.sh"
                $<TARGET_FILE:QOREQModule_Standalone> $<TARGET_FILE:${exe}>
                "${CMAKE_CURRENT_BINARY_DIR}/e2e/eq-curve-standalone")
    set_tests_properties(gui_e2e_eq_curve_standalone PROPERTIES RUN_SERIAL TRUE TIMEOUT 120
        LABELS "gui;e2e" SKIP_RETURN_CODE 77)
endif()
# A built Standalone driven by xdotool through e2e/NAME.steps to a state, then opened
# fresh on it by e2e/NAME-fresh.steps: the editor (AREA of the window) must look the same
# within TOLERANCE per channel (tests/gui/e2e/fresh-window-session.sh). Alone on the display.
function(qor_fresh_window_session target name area tolerance)
    if(NOT TARGET ${target})
        return()
    endif()
    string(REPLACE "-" "_" test_name "gui_e2e_${name}")
    add_test(NAME ${test_name}
        COMMAND bash "${PROJECT_SOURCE_DIR}/tests/gui/e2e/fresh-window-session.sh"
                $<TARGET_FILE:${target}> $<TARGET_FILE:qor_snapshot_compare> "${CMAKE_CURRENT_BINARY_DIR}/e2e/${name}"
                ${name} ${area} ${tolerance})
    set_tests_properties(${test_name} PROPERTIES RUN_SERIAL TRUE TIMEOUT 300 LABELS "gui;e2e;xdotool" SKIP_RETURN_CODE 77)
endfunction()
# A part repainted alone may differ from a whole-window paint by a few levels where
# pictures and drawings are resampled (knob rings, picker dots, icons: up to 8); what these
# sessions guard against is far larger (a stale band, text a row off, a closed box's picture).
# The tab shadows beside the viewport follow the strip's scrolling and the theme.
qor_fresh_window_session(QORMelisna_Standalone main-editor-tab-shadows 1150x650+1+57 10)
# The Time tab's meter-strip headings after simple -> advanced, and the Time Module's after
# a theme change, sit on the rows a fresh window draws them on.
qor_fresh_window_session(QORMelisna_Standalone main-editor-time-headings 1150x650+1+57 10)
qor_fresh_window_session(QORTimeModule_Standalone time-module-theme-headings 400x650+1+57 10)
# A reset question answered with the mouse leaves nothing of its picture behind.
qor_fresh_window_session(QORDistortionModule_Standalone distortion-module-reset-question 400x650+1+57 10)
