# Each of the program's libraries is one folder of src/, and its headers are
# included by that folder's name: "frames/frame_store.h". A library exports
# its own folder alone, under that name, through a link in its build folder,
# so that a header of another library compiles only where that library is
# linked: the build keeps the layering.
function(vva_own_headers target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/own_headers)
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
