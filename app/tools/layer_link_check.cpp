// Links every object of one layer library (and the layers below it) into a
// program that calls nothing: a call from that layer into a layer above it
// is then an undefined reference and the build fails. See the
// kv5_link_check_* targets in CMakeLists.txt.
int main() {
  return 0;
}
