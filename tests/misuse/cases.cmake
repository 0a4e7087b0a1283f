# The cases of WholeProcessorMisuse.cpp after case 0 (which compiles), each with what
# the compiler must say about it. Quotes around names vary with the locale: `.+` stands
# for them.
set(QOR_MISUSE_CASES
    "main built alone|no matching function for call to .+QORBasePluginAudioProcessor::QORBasePluginAudioProcessor\\(\\)"
    "module built alone|no matching function for call to .+EqModule::AudioPluginAudioProcessor::AudioPluginAudioProcessor\\(\\)"
    "subclass makes the key|WholeKey::WholeKey\\(\\).+ is private within this context"
    "new module makes the key|WholeKey::WholeKey\\(\\).+ is private within this context"
    "processor starts itself|ProcessorCore::constructed\\(\\).+ is private within this context"
    "class around the leaf|cannot derive from .+final.+ base")
