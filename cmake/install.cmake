include(CMakePackageConfigHelpers)

# A project written in C alone links with the C compiler, which does not add the C++ runtime by itself.
if(NOT BUILD_SHARED_LIBS)
  set(cxx_runtime ${CMAKE_CXX_IMPLICIT_LINK_LIBRARIES})
  list(REMOVE_ITEM cxx_runtime ${CMAKE_C_IMPLICIT_LINK_LIBRARIES})
  foreach(library IN LISTS cxx_runtime)
    target_link_libraries(zel2d INTERFACE $<$<LINK_LANGUAGE:C>:${library}>)
  endforeach()
endif()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/zel2d)
install(TARGETS zel2d EXPORT zel2d)
set_target_properties(zel2dmesh PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(TARGETS zel2dmesh)
install(DIRECTORY include/ TYPE INCLUDE)
install(EXPORT zel2d NAMESPACE zel2d:: FILE zel2dConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(zel2dConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zel2dConfigVersion.cmake DESTINATION ${package_dir})
