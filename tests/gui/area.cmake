# GUI tests render through the offscreen harness and read its catalogue.
target_link_libraries(${exe} PRIVATE qor_snapshot)
