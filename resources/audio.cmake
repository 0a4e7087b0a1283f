# Impulse responses and tape-hiss loops of the FX effects. They are synthesised at
# build time by tools/fx_audio_generator rather than stored in the repository.
set(QOR_FX_AUDIO_DIR "${CMAKE_CURRENT_BINARY_DIR}/fx_audio")
set(QOR_FX_AUDIO_NAMES
    "ir1.wav"
    "MLSoundIR.wav"
    "guitar_amp.wav"
    "Tape 48kHz Short.wav"
    "M205 Tape Hiss.wav"
    "M205 Tape Hiss 96000.wav"
    "M205 Tape Hiss 192000.wav")

set(QOR_FX_AUDIO_FILES "")
foreach(name IN LISTS QOR_FX_AUDIO_NAMES)
    list(APPEND QOR_FX_AUDIO_FILES "${QOR_FX_AUDIO_DIR}/${name}")
endforeach()

# juce_add_binary_data insists that its inputs exist when CMake configures, so empty
# placeholders stand in until the generator has run; the generator is newer than
# them, so the first build always replaces them.
file(MAKE_DIRECTORY "${QOR_FX_AUDIO_DIR}")
foreach(file IN LISTS QOR_FX_AUDIO_FILES)
    if(NOT EXISTS "${file}")
        file(TOUCH "${file}")
    endif()
endforeach()

# The binary-data step only watches its input list, so touch that list whenever the
# audio changes to make the embedded copies follow.
set(QOR_FX_AUDIO_BINARY_DATA_LIST "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_qor_resources/JuceLibraryCode/input_file_list")
add_custom_command(
    OUTPUT ${QOR_FX_AUDIO_FILES}
    COMMAND qor_fx_audio_generator "${QOR_FX_AUDIO_DIR}"
    COMMAND ${CMAKE_COMMAND} -E touch "${QOR_FX_AUDIO_BINARY_DATA_LIST}"
    DEPENDS qor_fx_audio_generator
    COMMENT "Synthesising FX impulse responses and tape-hiss loops"
    VERBATIM)
add_custom_target(qor_fx_audio DEPENDS ${QOR_FX_AUDIO_FILES})

list(APPEND QOR_RESOURCE_FILES ${QOR_FX_AUDIO_FILES})
list(APPEND QOR_RESOURCE_DEPENDS qor_fx_audio)
