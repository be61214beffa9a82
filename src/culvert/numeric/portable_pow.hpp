#pragma once
// x^y computed by the program itself, with the same results on every system
// and every x86-64 processor.
//
// The results are those of the C library that the Linux build links (glibc
// 2.28 and later) on a processor with fused multiply-add, bit for bit: the
// same algorithm (Arm's: a table-driven logarithm carried to about 68 bits,
// then a table-driven exponential), the same tables and coefficients, and
// the multiply-adds fused where that library's build fuses them. Processors
// without FMA get the fused results from an exact emulation, more slowly (a
// quicker way where the operands allow it, the emulation where they do not).
//
// A correctly rounded power would not do: glibc's results are not correctly
// rounded in about one case in a thousand, so the reports would change.

namespace culvert {

double portable_pow(double x, double y);

// The fused multiply-add round(a * b + c) computed without the instruction:
// exact for operands whose product, sum and their rounding errors neither
// overflow nor fall below 2^-969 (as everywhere in portable_pow), else it
// may be off in the last bit.
double emulated_fma(double a, double b, double c);

// The emulated power's quick multiply-add for a product small next to the
// addend (the steps of its polynomials), which falls back on emulated_fma
// where the quick way cannot decide (to test it).
double emulated_fma_small_product(double a, double b, double c);

// Whether portable_pow uses the processor's FMA instruction.
bool portable_pow_uses_hardware_fma();

// portable_pow with the emulated multiply-add whatever the processor (to test it).
double portable_pow_emulated(double x, double y);

}  // namespace culvert
