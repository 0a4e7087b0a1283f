# One call per deliverable: names the product, its codes and sources, and links
# the shared code. Every product is built as VST3, LV2 and (with QOR_BUILD_STANDALONE,
# the default) Standalone here.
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
    qor_plugin_formats(formats)

    juce_add_plugin(${target}
        PRODUCT_NAME "${ARG_PRODUCT_NAME}"
        PLUGIN_NAME "${ARG_PRODUCT_NAME}"
        COMPANY_NAME "QOR"
        BUNDLE_ID "${ARG_BUNDLE_ID}"
        PLUGIN_MANUFACTURER_CODE Qors
        PLUGIN_CODE ${ARG_PLUGIN_CODE}
        FORMATS ${formats}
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
    qor_mend_lv2_description(${target})
    set_property(GLOBAL APPEND PROPERTY QOR_PLUGIN_TARGETS ${target})
    qor_install_plugin(${target})
endfunction()

# The LV2 bundle's dsp.ttl as JUCE writes it gives each choice and toggle its plain range
# but scale points at normalised values, so a host offering the labels would send values
# that select other items; and where no e-mail address or homepage is given it writes the
# empty URI, which hosts show as the file itself. Right after JUCE's helper writes the
# bundle (a POST_BUILD step that juce_add_plugin added first, so it runs first),
# qor_lv2_description moves the points to the item values and leaves out the empty URIs
# (cmake/lv2/QorLv2Description.cpp). Both run whenever the plug-in's library is linked,
# which a change to the tool also causes.
function(qor_mend_lv2_description target)
    if(NOT TARGET qor_lv2_description)
        add_executable(qor_lv2_description "${PROJECT_SOURCE_DIR}/cmake/lv2/QorLv2Description.cpp")
        target_compile_features(qor_lv2_description PRIVATE cxx_std_17)
        qor_enable_warnings(qor_lv2_description)
    endif()
    add_dependencies(${target}_LV2 qor_lv2_description)
    set_property(TARGET ${target}_LV2 APPEND PROPERTY LINK_DEPENDS "$<TARGET_FILE:qor_lv2_description>")
    add_custom_command(TARGET ${target}_LV2 POST_BUILD
        COMMAND qor_lv2_description "$<TARGET_FILE_DIR:${target}_LV2>/dsp.ttl"
        VERBATIM)
endfunction()

# Where Linux hosts look for plug-ins below the install prefix. These stay "lib/..."
# whatever the distribution's library folder is (lib64, lib/<triplet>): hosts search
# /usr/lib/vst3, /usr/local/lib/vst3, /usr/lib/lv2 and /usr/local/lib/lv2.
set(QOR_INSTALL_VST3_DIR "lib/vst3" CACHE STRING "VST3 bundles, below the install prefix")
set(QOR_INSTALL_LV2_DIR "lib/lv2" CACHE STRING "LV2 bundles, below the install prefix")
set(QOR_INSTALL_BIN_DIR "bin" CACHE STRING "Standalone programs, below the install prefix")

# The formats every product is built in.
function(qor_plugin_formats out)
    set(formats VST3 LV2)
    if(QOR_BUILD_STANDALONE)
        list(APPEND formats Standalone)
    endif()
    set(${out} ${formats} PARENT_SCOPE)
endfunction()

# The artefact a format target leaves in the build tree (a bundle folder or a program).
function(qor_plugin_artefact out target format)
    set(${out} "$<GENEX_EVAL:$<TARGET_PROPERTY:${target}_${format},JUCE_PLUGIN_ARTEFACT_FILE>>" PARENT_SCOPE)
endfunction()

# Install rules for one product: `cmake --install` puts each format where hosts find
# it; each format is its own component (vst3, lv2, standalone) so one can be installed
# alone with --component.
function(qor_install_plugin target)
    qor_plugin_artefact(vst3 ${target} VST3)
    qor_plugin_artefact(lv2 ${target} LV2)
    # The bundles are whole folders: the shared object keeps its execute bit and the
    # LV2 bundle its generated manifest.
    install(DIRECTORY "${vst3}" DESTINATION "${QOR_INSTALL_VST3_DIR}" USE_SOURCE_PERMISSIONS COMPONENT vst3)
    install(DIRECTORY "${lv2}" DESTINATION "${QOR_INSTALL_LV2_DIR}" USE_SOURCE_PERMISSIONS COMPONENT lv2)
    if(TARGET ${target}_Standalone)
        install(TARGETS ${target}_Standalone RUNTIME DESTINATION "${QOR_INSTALL_BIN_DIR}" COMPONENT standalone)
    endif()
endfunction()

# Writes <build>/qor-deliverables.txt: one line per built artefact, "<format> <path>",
# for tools/install.sh (the per-user install) to copy exactly what `cmake --install`
# would install. Called once, after every product has been added.
function(qor_write_deliverables_list)
    get_property(targets GLOBAL PROPERTY QOR_PLUGIN_TARGETS)
    qor_plugin_formats(formats)
    set(content "")
    foreach(t IN LISTS targets)
        foreach(format IN LISTS formats)
            qor_plugin_artefact(path ${t} ${format})
            string(TOLOWER "${format}" kind)
            string(APPEND content "${kind} ${path}\n")
        endforeach()
    endforeach()
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/qor-deliverables.txt" CONTENT "${content}")

    # Builds exactly the listed artefacts.
    add_custom_target(qor_deliverables)
    foreach(t IN LISTS targets)
        foreach(format IN LISTS formats)
            add_dependencies(qor_deliverables ${t}_${format})
        endforeach()
    endforeach()
endfunction()
