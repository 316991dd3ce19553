# The opening's frames are read back from the real program.
add_dependencies(opening_test zevoruro2)
target_compile_definitions(opening_test PRIVATE ZEVORURO2_PROGRAM="$<TARGET_FILE:zevoruro2>")
