# JUCE's modules are compiled once, into one static library that every plug-in,
# test and tool links. The plug-in wrappers (VST3, LV2, Standalone) are the only
# JUCE sources compiled per deliverable, because they depend on each product's
# identity macros.

set(QOR_JUCE_MODULES
    juce_core
    juce_events
    juce_data_structures
    juce_graphics
    juce_gui_basics
    juce_gui_extra
    juce_audio_basics
    juce_audio_formats
    juce_audio_processors
    juce_audio_devices
    juce_audio_utils
    juce_dsp)

set(QOR_JUCE_CONFIG
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_MODAL_LOOPS_PERMITTED=1
    # The test harness hosts our own built VST3 and LV2 bundles.
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

# The sanitizer builds exist only for tests: there JUCE's assertions are compiled in and
# noted without allocating (cmake/juce/QorAssertionLog.h, forced into every translation
# unit), so a test can fail on an assertion it did not expect.
if(NOT QOR_SANITIZE STREQUAL "")
    list(APPEND QOR_JUCE_CONFIG JUCE_LOG_ASSERTIONS=1)
endif()

add_library(qor_juce STATIC)
target_link_libraries(qor_juce
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags)
target_compile_definitions(qor_juce PUBLIC ${QOR_JUCE_CONFIG})
if(NOT QOR_SANITIZE STREQUAL "")
    # JUCE's GIF decoder (its built-in drag-hand cursor is a GIF) indexes a table at -2 on
    # the way and UBSan stops there; that decoder is JUCE's own, so its bounds go unchecked.
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp"
        PROPERTIES COMPILE_OPTIONS "-fno-sanitize=bounds")
    target_sources(qor_juce PRIVATE "${PROJECT_SOURCE_DIR}/cmake/juce/QorAssertionLog.cpp")
    target_compile_options(qor_juce PUBLIC -include "${PROJECT_SOURCE_DIR}/cmake/juce/QorAssertionLog.h")
endif()

# Re-export what the module targets would have given each consumer, without
# their sources: include paths, module availability flags and system libraries.
foreach(module IN LISTS QOR_JUCE_MODULES)
    target_compile_definitions(qor_juce INTERFACE JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_compile_definitions(qor_juce INTERFACE
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    LINUX=1
    $<IF:$<CONFIG:Debug>,DEBUG=1 _DEBUG=1,NDEBUG=1 _NDEBUG=1>)
target_include_directories(qor_juce SYSTEM INTERFACE "${JUCE_MODULES_DIR}")
# Header-only helper targets (VST3 SDK, LV2/lilv headers) that the plug-in wrappers need.
target_link_libraries(qor_juce INTERFACE juce::juce_vst3_headers juce::juce_lilv_headers)

find_package(PkgConfig REQUIRED)
pkg_check_modules(QOR_JUCE_SYSDEPS REQUIRED IMPORTED_TARGET alsa freetype2 fontconfig libpng libjpeg)
target_link_libraries(qor_juce PUBLIC PkgConfig::QOR_JUCE_SYSDEPS z dl pthread rt)
target_compile_features(qor_juce PUBLIC cxx_std_17)
