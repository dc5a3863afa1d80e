#!/usr/bin/env python3
"""Tests of final_relaxed_opcodes.py on a small module, run under node with
relaxed SIMD. The arguments are node's command line."""

import struct
import subprocess
import sys
import unittest

import final_relaxed_opcodes

Node = []

# i32x4.relaxed_trunc_f32x4_s as LLVM 14 writes it, and its final form.
DraftTrunc = bytes([0xFD, 0xA5, 0x01])
FinalTrunc = bytes([0xFD, 0x81, 0x02])


def module(trunc):
    """A module whose export f truncates the floats 1024.0 and 3.0 with the
    given instruction and adds lanes 0 and 1 to 21245, an i32.const written
    with the same three bytes as the draft opcode; lanes 2 and 3 of the
    v128.const hold those bytes too. Nothing else in it looks like an
    opcode of relaxed SIMD."""
    floats = struct.pack("<ff", 1024.0, 3.0) + DraftTrunc + bytes(5)
    body = b"".join(
        [
            bytes([0x01, 0x01, 0x7B]),  # one local, a v128
            bytes([0xFD, 0x0C]) + floats,  # v128.const
            trunc,
            bytes([0x22, 0x00]),  # local.tee 0
            bytes([0xFD, 0x1B, 0x00]),  # i32x4.extract_lane 0
            bytes([0x20, 0x00]),  # local.get 0
            bytes([0xFD, 0x1B, 0x01]),  # i32x4.extract_lane 1
            bytes([0x6A]),  # i32.add
            bytes([0x41]) + DraftTrunc,  # i32.const 21245
            bytes([0x6A, 0x0B]),  # i32.add, end
        ]
    )
    code = bytes([0x01, len(body)]) + body
    return b"".join(
        [
            b"\0asm\1\0\0\0",
            bytes([0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7F]),  # a type () -> i32
            bytes([0x03, 0x02, 0x01, 0x00]),  # one function of it
            bytes([0x07, 0x05, 0x01, 0x01]) + b"f" + bytes([0x00, 0x00]),  # exported as f
            bytes([0x0A, len(code)]) + code,
        ]
    )


def run_f(data):
    """What node's engine answers for the module's f."""
    script = (
        f"const bytes = new Uint8Array({list(data)});"
        "console.log(new WebAssembly.Instance(new WebAssembly.Module(bytes)).exports.f());"
    )
    return subprocess.run(Node + ["-e", script], capture_output=True, text=True, check=True).stdout.strip()


class TFinalRelaxedOpcodes(unittest.TestCase):
    def test_rewrites_the_instruction_and_no_immediate_that_looks_like_it(self):
        data = bytearray(module(DraftTrunc))
        self.assertEqual(final_relaxed_opcodes.rewrite_module(data), 1)
        self.assertEqual(bytes(data), module(FinalTrunc))
        self.assertEqual(run_f(data), str(1024 + 3 + 21245))

    def test_leaves_a_module_with_the_final_opcodes_as_it_is(self):
        data = bytearray(module(FinalTrunc))
        self.assertEqual(final_relaxed_opcodes.rewrite_module(data), 0)
        self.assertEqual(bytes(data), module(FinalTrunc))

    def test_refuses_what_is_no_module(self):
        for case, data in {
            "another file": b"\x7fELF\2\1\1\0" + bytes(8),
            "a module cut short": module(DraftTrunc)[:-3],
        }.items():
            with self.subTest(case), self.assertRaises(final_relaxed_opcodes.ModuleError):
                final_relaxed_opcodes.rewrite_module(bytearray(data))


if __name__ == "__main__":
    Node[:] = sys.argv[1:] or ["node", "--experimental-wasm-relaxed-simd"]
    unittest.main(argv=sys.argv[:1])
