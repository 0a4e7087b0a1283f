# One call per deliverable: names the product, its codes and sources, and links
# the shared code. Every product is built as VST3, LV2 and Standalone here.
#
#   qor_add_plugin(<target>
#       PRODUCT_NAME "QOR Melisna"
#       PLUGIN_CODE Mchn
#       BUNDLE_ID com.QOR.Melisna
#       LV2_NAME melisna
#       VST3_CATEGORIES Fx Dynamics ...
#       SOURCES ...
#       LINK ...)
function(qor_add_plugin target)
    cmake_parse_arguments(ARG "" "PRODUCT_NAME;PLUGIN_CODE;BUNDLE_ID;LV2_NAME" "VST3_CATEGORIES;SOURCES;LINK" ${ARGN})

    set(lv2_uri "http://qor.audio/plugins/${ARG_LV2_NAME}")

    juce_add_plugin(${target}
        PRODUCT_NAME "${ARG_PRODUCT_NAME}"
        PLUGIN_NAME "${ARG_PRODUCT_NAME}"
        COMPANY_NAME "QOR"
        BUNDLE_ID "${ARG_BUNDLE_ID}"
        PLUGIN_MANUFACTURER_CODE Qors
        PLUGIN_CODE ${ARG_PLUGIN_CODE}
        FORMATS VST3 LV2 Standalone
        VST3_CATEGORIES ${ARG_VST3_CATEGORIES}
        LV2URI "${lv2_uri}"
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS FALSE
        COPY_PLUGIN_AFTER_BUILD FALSE)

    target_sources(${target} PRIVATE ${ARG_SOURCES})
    target_compile_definitions(${target} PUBLIC
        JucePlugin_LV2URI="${lv2_uri}"
        JUCE_MODULE_AVAILABLE_juce_audio_plugin_client=1)
    target_link_libraries(${target} PRIVATE ${ARG_LINK} qor_juce)
    qor_enable_warnings(${target})
    set_property(GLOBAL APPEND PROPERTY QOR_PLUGIN_TARGETS ${target})
endfunction()
