// SPDX-License-Identifier: GPL-3.0-or-later
// The one source file of tarvel_test_pch: compiling it makes the precompiled header the tests reuse.
