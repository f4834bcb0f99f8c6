# Copies SRC to DST only when DST does not exist yet, so a user's settings are never overwritten.
if(NOT EXISTS "${DST}")
  configure_file("${SRC}" "${DST}" COPYONLY)
endif()
