# The tanks' gun barrels read the shape files, and the dalekship its images,
# that the asset build puts into resources/.
add_dependencies(craft_test assets)
