target_link_libraries(${exe} PRIVATE qor_host_harness)
