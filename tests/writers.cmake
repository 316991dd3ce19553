# Tests write their image fixtures with stb's writers (the program decodes
# with the formats' own libraries and links no stb).
target_link_libraries(testsupport PUBLIC PkgConfig::STB)
