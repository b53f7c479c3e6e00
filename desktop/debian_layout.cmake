# Run by CPack on the staged tree of the Debian package: a game's programs go into /usr/games,
# as Debian keeps them. The data is still found from the program as ../share/merrozot.
file(GLOB merro_staged_trees LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(tree ${merro_staged_trees})
  set(bin "${tree}${CPACK_PACKAGING_INSTALL_PREFIX}/bin")
  if(IS_DIRECTORY "${bin}")
    file(MAKE_DIRECTORY "${tree}${CPACK_PACKAGING_INSTALL_PREFIX}/games")
    foreach(program merrozot zot)
      file(RENAME "${bin}/${program}" "${tree}${CPACK_PACKAGING_INSTALL_PREFIX}/games/${program}")
    endforeach()
    file(GLOB left "${bin}/*")
    if(NOT left)
      file(REMOVE_RECURSE "${bin}")
    endif()
  endif()
endforeach()
