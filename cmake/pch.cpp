// The one precompiled header of the build is made while compiling this file.
