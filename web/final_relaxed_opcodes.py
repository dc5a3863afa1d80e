#!/usr/bin/env python3
"""Gives a linked WebAssembly module's relaxed SIMD instructions their final
opcodes, in place.

Debian 12's emscripten (LLVM 14, binaryen 108) writes them with the opcodes
of the proposal's drafts, which today's engines refuse; a newer toolchain
writes the final ones, and then nothing changes. The code is decoded
instruction by instruction, so that only opcodes are rewritten, never bytes
of an immediate that happen to look like one; each draft opcode has a final
one of the same length.

    final_relaxed_opcodes.py PROGRAM.wasm|PROGRAM.js ...

A .js names emscripten's program, whose module lies beside it.
"""

import pathlib
import sys

# The drafts' opcodes after the 0xfd prefix, as LLVM 14 writes them, and the
# final ones (both as LEB128: two bytes each).
FinalOpcodes = {
    0xA2: 0x100,  # i8x16.relaxed_swizzle
    0xA5: 0x101,  # i32x4.relaxed_trunc_f32x4_s
    0xA6: 0x102,  # i32x4.relaxed_trunc_f32x4_u
    0xC5: 0x103,  # i32x4.relaxed_trunc_f64x2_s_zero
    0xC6: 0x104,  # i32x4.relaxed_trunc_f64x2_u_zero
}

CodeSection = 10
# Block types written as one byte: none, and the value types.
BlockTypeBytes = {0x40, 0x7F, 0x7E, 0x7D, 0x7C, 0x7B, 0x70, 0x6F}


class ModuleError(Exception):
    pass


def leb(data, at):
    """An unsigned LEB128 at data[at]: its value and the offset after it."""
    value = shift = 0
    while True:
        if at >= len(data):
            raise ModuleError("the module ends inside a number")
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def skip_leb(data, at, count=1):
    for _ in range(count):
        at = leb(data, at)[1]
    return at


def skip_memarg(data, at):
    """Alignment (whose bit 6 says a memory index follows) and offset."""
    align, at = leb(data, at)
    if align & 0x40:
        at = skip_leb(data, at)
    return skip_leb(data, at)


def skip_simd(data, code, at):
    """The immediates of the SIMD instruction `code` (after 0xfd)."""
    if code <= 11 or code in (92, 93):  # loads and stores
        return skip_memarg(data, at)
    if code in (12, 13):  # v128.const, i8x16.shuffle
        return at + 16
    if 21 <= code <= 34:  # extract_lane, replace_lane
        return at + 1
    if 84 <= code <= 91:  # load_lane, store_lane
        return skip_memarg(data, at) + 1
    return at


def skip_misc(data, code, at):
    """The immediates of the instruction `code` after 0xfc."""
    if code <= 7:  # saturating truncations
        return at
    if code in (8, 12, 14):  # memory.init, table.init, table.copy
        return skip_leb(data, at, 2)
    if code in (9, 11, 13, 15, 16, 17):  # data.drop, memory.fill, elem.drop, table.grow, .size, .fill
        return skip_leb(data, at)
    if code == 10:  # memory.copy
        return skip_leb(data, at, 2)
    raise ModuleError(f"an instruction this script does not know: 0xfc {code}")


def skip_plain(data, opcode, at):
    """The immediates of a one-byte instruction."""
    if opcode in (0x02, 0x03, 0x04, 0x06):  # block, loop, if, try
        if data[at] in BlockTypeBytes:
            return at + 1
        return skip_leb(data, at)  # a type's index, as a signed number
    if opcode in (0x07, 0x08, 0x09, 0x0C, 0x0D, 0x10, 0x12, 0x18, 0xD2):
        return skip_leb(data, at)  # catch, throw, rethrow, br, br_if, call, return_call, delegate, ref.func
    if opcode in (0x11, 0x13):  # call_indirect, return_call_indirect
        return skip_leb(data, at, 2)
    if opcode == 0x0E:  # br_table
        count, at = leb(data, at)
        return skip_leb(data, at, count + 1)
    if opcode == 0x1C:  # select with its types
        count, at = leb(data, at)
        return at + count
    if 0x20 <= opcode <= 0x26 or opcode in (0x3F, 0x40, 0xD0):
        return skip_leb(data, at)  # locals, globals, tables, memory.size and .grow, ref.null
    if 0x28 <= opcode <= 0x3E:  # loads and stores
        return skip_memarg(data, at)
    if opcode in (0x41, 0x42):  # i32.const, i64.const
        return skip_leb(data, at)
    if opcode == 0x43:  # f32.const
        return at + 4
    if opcode == 0x44:  # f64.const
        return at + 8
    if opcode == 0xFE:
        raise ModuleError("atomic instructions, which this script does not know")
    return at


def rewrite_body(data, at, end):
    """Rewrites the draft opcodes in the function body data[at:end]; answers how many."""
    groups, at = leb(data, at)
    for _ in range(groups):  # the locals: a count and a type each
        at = skip_leb(data, at) + 1
    rewritten = 0
    while at < end:
        opcode = data[at]
        at += 1
        if opcode == 0xFD:
            start = at
            code, at = leb(data, at)
            if code in FinalOpcodes and at - start == 2:
                final = FinalOpcodes[code]
                data[start : start + 2] = bytes((final & 0x7F | 0x80, final >> 7))
                rewritten += 1
                code = final
            at = skip_simd(data, code, at)
        elif opcode == 0xFC:
            code, at = leb(data, at)
            at = skip_misc(data, code, at)
        else:
            at = skip_plain(data, opcode, at)
    if at != end:
        raise ModuleError("an instruction runs past the end of its function")
    return rewritten


def rewrite_module(data):
    """Rewrites the draft opcodes of the module in the bytearray data; answers how many."""
    if data[:8] != b"\0asm\1\0\0\0":
        raise ModuleError("not a WebAssembly module")
    at = 8
    rewritten = 0
    while at < len(data):
        section = data[at]
        size, at = leb(data, at + 1)
        end = at + size
        if end > len(data):
            raise ModuleError("a section runs past the end of the module")
        if section == CodeSection:
            count, body = leb(data, at)
            for _ in range(count):
                length, body = leb(data, body)
                if body + length > end:
                    raise ModuleError("a function runs past the end of its section")
                rewritten += rewrite_body(data, body, body + length)
                body += length
        at = end
    return rewritten


def main():
    if len(sys.argv) < 2:
        print("usage: final_relaxed_opcodes.py PROGRAM.wasm|PROGRAM.js ...", file=sys.stderr)
        return 2
    for name in sys.argv[1:]:
        path = pathlib.Path(name)
        if path.suffix == ".js":
            path = path.with_suffix(".wasm")
        data = bytearray(path.read_bytes())
        try:
            if rewrite_module(data):
                path.write_bytes(data)
        except ModuleError as error:
            print(f"final_relaxed_opcodes.py: {path}: {error}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
