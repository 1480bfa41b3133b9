// Built with the machine's fused multiply-add available (see tests.cmake), so that a build which
// let the compiler contract a * b + c would show it here.
float ContractionProbeProductPlus(float a, float b, float c) {
    return a * b + c;
}
