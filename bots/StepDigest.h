#pragma once
// `--digest FILE`: one line per fixed step with a 64-bit hash of every live object's position
// and rotation and of every actor's health, so two builds (two processors, two compilers, two
// sets of flags) can be compared step by step and the first step where they part is found:
//   cmp a.digest b.digest   (or diff a.digest b.digest | head)
// A line reads "STEP HASH HEALTH ENEMIES" (health as the player's hit points, ENEMIES the count
// of live enemies). `--digest-objects` adds, under each step line, one line per object with its
// name and its exact pose and health as hexadecimal floats, to see which object parted first.
#include <string>

// Registers the flags with the application.
void RegisterStepDigest();

// The digest of the current scene's state (for tests).
unsigned long long SceneDigest();
