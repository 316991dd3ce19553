# The finale's frames are read back from the real program.
add_dependencies(finale_test zevoruro2)
target_compile_definitions(finale_test PRIVATE ZEVORURO2_PROGRAM="$<TARGET_FILE:zevoruro2>")
