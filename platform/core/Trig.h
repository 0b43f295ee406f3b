#pragma once
// Sine, cosine and arc tangents that give the same bits on every processor and C library.
// The C library's float functions differ in the last bit between systems (glibc on x86-64 and
// on arm64, Android's bionic), and a round grows one bit into another round; these use only
// IEEE basic operations and square roots, evaluated in double and rounded once.
namespace engine {

float Sin(float radians);
float Cos(float radians);
// The angle of (x, y) in radians, -pi..pi, with the C library's signs at zeros and infinities.
float Atan2(float y, float x);
// In radians, 0..pi; the argument is clamped to -1..1.
float Acos(float c);

}  // namespace engine
