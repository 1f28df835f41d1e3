# The picture files of the bundle's Resources folder are drawn at build time
# by a small program of ours (Source/Pictures), so they are reproducible and
# nothing binary lives in the tree. Included by Source/CMakeLists.txt, which
# has found the toolkit and collects zenta_resource_copies.
add_executable(MakePictures ${CMAKE_SOURCE_DIR}/Source/Pictures/MakePictures.cpp)
target_include_directories(MakePictures PRIVATE ${CMAKE_SOURCE_DIR}/Source/KxwxClasses)
target_include_directories(MakePictures SYSTEM PRIVATE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(MakePictures PRIVATE ${wxWidgets_DEFINITIONS})
target_compile_options(MakePictures PRIVATE ${wxWidgets_CXX_FLAGS})
target_link_libraries(MakePictures PRIVATE ${wxWidgets_LIBRARIES})
set(zenta_pictures Splash.png LogoBanner.png Device.png orvo-logo-small.tif InfoGreen64x64.png)
set(zenta_picture_files)
foreach(picture IN LISTS zenta_pictures)
  list(APPEND zenta_picture_files ${ZENTA_RESOURCES_DIR}/${picture})
endforeach()
add_custom_command(OUTPUT ${zenta_picture_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZENTA_RESOURCES_DIR}
  COMMAND MakePictures ${ZENTA_RESOURCES_DIR}
  DEPENDS MakePictures
  COMMENT "Drawing the picture files of the bundle")
list(APPEND zenta_resource_copies ${zenta_picture_files})
