# The editors' typefaces, pictures and drawings, as listed in gui-manifest.txt.
# Fonts come from resources/fonts/vendor (tools/setup.sh fetches them); pictures and
# drawings are drawn at build time by tools/artwork into the build folder. Every
# file is named so that its binary-data symbol is the manifest's symbol.
set(QOR_GUI_MANIFEST "${CMAKE_CURRENT_LIST_DIR}/gui-manifest.txt")
set(QOR_FONT_VENDOR_DIR "${CMAKE_CURRENT_LIST_DIR}/fonts/vendor")
set(QOR_ARTWORK_DIR "${CMAKE_CURRENT_BINARY_DIR}/gui")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${QOR_GUI_MANIFEST}")

file(STRINGS "${QOR_GUI_MANIFEST}" qor_manifest_lines REGEX "^[A-Za-z0-9_]+ *\\|")
set(qor_gui_fonts "")
set(qor_gui_artwork "")
set(qor_missing_fonts "")
foreach(line IN LISTS qor_manifest_lines)
    string(REGEX MATCH "^[A-Za-z0-9_]+" symbol "${line}")
    string(REGEX REPLACE "_([A-Za-z0-9]+)$" ".\\1" file_name "${symbol}")
    if(symbol MATCHES "_(ttf|otf)$")
        file(GLOB_RECURSE found "${QOR_FONT_VENDOR_DIR}/*/${file_name}")
        if(found)
            list(GET found 0 found)
            list(APPEND qor_gui_fonts "${found}")
        else()
            list(APPEND qor_missing_fonts "${file_name}")
        endif()
    else()
        list(APPEND qor_gui_artwork "${QOR_ARTWORK_DIR}/${file_name}")
    endif()
endforeach()

if(qor_missing_fonts)
    string(REPLACE ";" ", " qor_missing_fonts "${qor_missing_fonts}")
    message(FATAL_ERROR "The embedded fonts are missing from resources/fonts/vendor (${qor_missing_fonts}). "
                        "Run tools/setup.sh (or tools/setup.d/fonts.sh) once, then configure again.")
endif()

if(NOT TARGET qor_artwork AND NOT EXISTS "${PROJECT_SOURCE_DIR}/tools/artwork/CMakeLists.txt")
    message(FATAL_ERROR "tools/artwork is needed to draw the editor artwork")
endif()

# The binary-data step wants its inputs to exist when configuring; the artwork
# step replaces these placeholders before anything reads them (ninja reruns a
# step whose outputs it has no record of building).
foreach(file IN LISTS qor_gui_artwork)
    if(NOT EXISTS "${file}")
        file(WRITE "${file}" "")
    endif()
endforeach()

add_custom_command(
    OUTPUT ${qor_gui_artwork}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:qor_artwork>
            --manifest "${QOR_GUI_MANIFEST}"
            --fonts "${QOR_FONT_VENDOR_DIR}"
            --out "${QOR_ARTWORK_DIR}"
            --sources "${CMAKE_CURRENT_BINARY_DIR}/gui-sources"
    DEPENDS qor_artwork "${QOR_GUI_MANIFEST}" ${qor_gui_fonts}
    COMMENT "Drawing the editor artwork"
    VERBATIM)
add_custom_target(qor_gui_artwork DEPENDS ${qor_gui_artwork})

list(APPEND QOR_RESOURCE_FILES ${qor_gui_fonts} ${qor_gui_artwork})
list(APPEND QOR_RESOURCE_DEPENDS qor_gui_artwork)
