# Saved states and renders of every product against references written before a
# refactoring: the module processors in-process, the render tool as a user runs it.
get_property(QOR_MODULE_LIBRARIES GLOBAL PROPERTY QOR_MODULE_LIBRARIES)
foreach(lib IN LISTS QOR_MODULE_LIBRARIES)
    target_link_libraries(${exe} PRIVATE ${lib})
endforeach()
target_compile_definitions(${exe} PRIVATE
    QOR_SOURCE_DIR_FALLBACK="${PROJECT_SOURCE_DIR}"
    QOR_RENDER_TOOL="${CMAKE_BINARY_DIR}/tools/render/qor_render")
if(TARGET qor_processor)
    add_dependencies(${exe} qor_render)
endif()
