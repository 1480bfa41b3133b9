# The simulator plays battles only: the layers up to the battle, not the shell or the features, so
# that a change above the battle rebuilds none of the simulator (the replay check builds it three
# times over).
set(app_stack game_battle)
