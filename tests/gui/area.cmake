# GUI tests render through the offscreen harness and read its catalogue.
target_link_libraries(${exe} PRIVATE qor_snapshot)
# Widgets that read an EQ are also tried on the EQ module's processor.
get_property(QOR_MODULE_LIBRARIES GLOBAL PROPERTY QOR_MODULE_LIBRARIES)
foreach(lib IN LISTS QOR_MODULE_LIBRARIES)
    target_link_libraries(${exe} PRIVATE ${lib})
endforeach()
