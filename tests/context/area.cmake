# The module plug-ins build their editor contexts here too: every module library there is.
get_property(QOR_MODULE_LIBRARIES GLOBAL PROPERTY QOR_MODULE_LIBRARIES)
foreach(lib IN LISTS QOR_MODULE_LIBRARIES)
    target_link_libraries(${exe} PRIVATE ${lib})
endforeach()
