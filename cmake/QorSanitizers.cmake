# Sanitizers apply to everything we compile (JUCE library included) so that ODR and
# container layouts agree between our code and JUCE's.
if(QOR_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    add_compile_definitions(QOR_SANITIZED_BUILD=1)
elseif(QOR_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    add_compile_definitions(QOR_SANITIZED_BUILD=1)
elseif(NOT QOR_SANITIZE STREQUAL "")
    message(FATAL_ERROR "QOR_SANITIZE must be empty, 'address' or 'thread'")
endif()
