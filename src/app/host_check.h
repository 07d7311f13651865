#pragma once
// A bare program for checking a host: it polls the keyboard like the
// colouring book does and shows each key it gets.
[[noreturn]] void RunHostCheck();
