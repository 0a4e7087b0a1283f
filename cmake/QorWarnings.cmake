# Our own targets get JUCE's recommended warnings; JUCE itself is compiled without them.
function(qor_enable_warnings target)
    target_link_libraries(${target} PRIVATE juce::juce_recommended_warning_flags)
endfunction()
