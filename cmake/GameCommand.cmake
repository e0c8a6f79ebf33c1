# TY_GAME_COMMAND: the path a test starts the game executable with. A cross build's executable
# cannot be started directly (qemu-user without binfmt_misc): there it is a small script in the
# build folder that runs the game through the build's emulator.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(TY_GAME_COMMAND ${PROJECT_BINARY_DIR}/tumbleyard-emulated)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " ty_emulator)
  file(GENERATE OUTPUT ${TY_GAME_COMMAND}
       CONTENT "#!/bin/sh\nexec ${ty_emulator} \"$<TARGET_FILE:tumbleyard>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
else()
  set(TY_GAME_COMMAND "$<TARGET_FILE:tumbleyard>")
endif()
