// tinygltf's implementation, built once here over our nlohmann-json (its switches are set for every
// file that includes it, in the build).
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
