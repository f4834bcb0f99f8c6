# felk_library(<name> <folder> [FOLDERS <more folders>] [SOURCES <more sources>] [DEPS <libraries>])
#
# One library from the headers and sources of src/<folder> (and of the FOLDERS given, for a
# front-end that keeps its dialogs in a subfolder). Its PUBLIC include root,
# build/include/<name>, holds one link per header of those folders only, and the DEPS are
# linked PUBLIC. A library without sources is an INTERFACE library of headers.
#
# A library may link only libraries of ours declared before it. Static libraries may link each
# other in a circle, so the include roots alone would let a circle of folders build; declaring
# each library after those it uses rules that out.
function(felk_library name folder)
  cmake_parse_arguments(ARG "" "" "FOLDERS;SOURCES;DEPS" ${ARGN})
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^felk_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${name} links ${dep}, which is not declared above it: a library links only "
                          "the libraries below it, so the folders have no circle")
    endif()
  endforeach()
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(sources ${ARG_SOURCES})
  set(headers)
  foreach(sub ${folder} ${ARG_FOLDERS})
    file(GLOB subHeaders CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${sub}/*.h)
    file(GLOB subSources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${sub}/*.cpp)
    list(APPEND sources ${subSources})
    list(APPEND headers ${subHeaders})
    file(MAKE_DIRECTORY ${root}/${sub})
    set(wanted)
    foreach(header ${subHeaders})
      get_filename_component(file ${header} NAME)
      list(APPEND wanted ${root}/${sub}/${file})
      file(CREATE_LINK ${header} ${root}/${sub}/${file} SYMBOLIC)
    endforeach()
    # A header that left the folder leaves no link behind.
    file(GLOB links ${root}/${sub}/*.h)
    foreach(link ${links})
      if(IS_SYMLINK ${link} AND NOT link IN_LIST wanted)
        file(REMOVE ${link})
      endif()
    endforeach()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
