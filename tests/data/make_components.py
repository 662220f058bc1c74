#!/usr/bin/env python3
"""Writes the component-stream fixtures of the font reader tests into components/.

Each file is the binary stream of an edit control as old font records embed it:
"TPF0", then the control (class name, name, properties, children)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def short(text):
    data = text.encode('gbk') if isinstance(text, str) else text
    return bytes([len(data)]) + data


def int8(v):
    return b'\x02' + struct.pack('<b', v)


def int16(v):
    return b'\x03' + struct.pack('<h', v)


def int32(v):
    return b'\x04' + struct.pack('<i', v)


def ident(name):
    return b'\x07' + short(name)


def string(text):
    return b'\x06' + short(text)


def wstring(text):
    units = text.encode('utf-16-le')
    return b'\x12' + struct.pack('<i', len(units) // 2) + units


def a_set(*names):
    return b'\x0b' + b''.join(short(n) for n in names) + b'\x00'


FALSE = b'\x08'
TRUE = b'\x09'


def prop(name, value):
    return short(name) + value


def component(cls, name, props, children=b'', prefix=b''):
    return prefix + short(cls) + short(name) + b''.join(props) + b'\x00' + children + b'\x00'


def write(name, data):
    with open(os.path.join(HERE, 'components', name), 'wb') as f:
        f.write(data)


edit = component('TEdit', 'Edit1', [
    prop('Left', int8(8)),
    prop('Top', int8(8)),
    prop('Width', int8(121)),
    prop('Height', int8(21)),
    prop('Font.Charset', ident('GB2312_CHARSET')),
    prop('Font.Color', ident('clRed')),
    prop('Font.Height', int8(-16)),
    prop('Font.Name', string('黑体')),
    prop('Font.Style', a_set('fsBold', 'fsUnderline')),
    prop('ParentFont', FALSE),
    prop('TabOrder', int8(0)),
    prop('Text', string('Edit1')),
])
write('edit_font.bin', b'TPF0' + edit)

# Values of every kind around the font, and a child control with a font of its own
# that must not leak into the result.
button = component('TButton', 'Button1', [
    prop('Font.Name', string('Courier')),
    prop('Font.Color', ident('clBlue')),
    prop('Caption', wstring('确定')),
], prefix=b'\xf2' + int8(3))
collection = b'\x0e' + b'\x01' + prop('Width', int16(300)) + b'\x00' + int8(1) + b'\x01' + prop('Caption', string('x')) + b'\x00' + b'\x00'
edit_with_children = component('TEdit', 'Edit2', [
    prop('Font.Charset', int8(1)),
    prop('Font.Color', int32(0x00336699)),
    prop('Font.Height', int8(-12)),
    prop('Font.Name', wstring('宋体')),
    prop('Font.Pitch', ident('fpFixed')),
    prop('Font.Quality', ident('fqProof')),
    prop('Font.Orientation', int16(900)),
    prop('Font.Style', a_set('fsItalic')),
    prop('Lines', b'\x01' + string('a') + string('b') + b'\x00'),
    prop('Columns', collection),
    prop('Data', b'\x0a' + struct.pack('<i', 3) + b'\x01\x02\x03'),
    prop('Scale', b'\x05' + bytes(10)),
    prop('Ratio', b'\x15' + struct.pack('<d', 1.5)),
    prop('Enabled', TRUE),
], children=button)
write('edit_with_children.bin', b'TPF0' + edit_with_children)
