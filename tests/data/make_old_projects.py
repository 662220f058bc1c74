#!/usr/bin/env python3
"""Writes the project files of the legacy format (version text a number up to 1.54)
into old_projects/, byte by byte, for the document's file reader tests.

Layout: the version text as a narrow string, the legacy settings, one node record per
node identity that is not 0 (each followed by its work records), then the total
length of the file. Texts are GBK; second counts are seconds since 1970 in UTC+8."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'old_projects')

# The path a crafted file names for itself; the reader must never adopt it.
CRAFTED_PATH = '/tmp/crafted/elsewhere.prt'
# 2020-01-01 00:00 in UTC+8, and the two days after it.
DAY0 = 1577808000 - 28800
REST_DAYS = [DAY0 + 86400, DAY0 + 2 * 86400]


def i32(v):
    return struct.pack('<i', v)


def f32(v):
    return struct.pack('<f', v)


def f64(v):
    return struct.pack('<d', v)


def byte(v):
    return bytes([v])


def cp(text):
    data = text.encode('gbk')
    return i32(len(data)) + data


def narrow(data=b''):
    return i32(len(data)) + data


def legacy_font(color=0, name='宋体', size=9):
    # Colour, face name, size (a negative size other than -1 adds nothing).
    return i32(color) + cp(name) + i32(size)


def show_style_image(seed):
    # 38 four-byte fields; field 26 to 28 held the resource chart of old releases.
    fields = [seed + i for i in range(38)]
    return b''.join(i32(v) for v in fields)


def explain_old(v):
    data = b''.join(i32(x) for x in (0, 300, 150, 20, 20))
    data += i32(0)  # notes lines
    data += legacy_font() + i32(0) + i32(0)
    data += i32(0)  # title memo lines
    data += legacy_font() + i32(0) + i32(0)
    data += b''.join(cp('') for _ in range(17))
    if v >= 1.2:
        data += cp('') + cp('') + byte(0) * 3
    return data


def colour_set(v, base):
    # Border, texts, a dropped value, frame lines, grid lines; then an old explanation block.
    data = b''.join(i32(base + i) for i in range(5))
    if v <= 1.529:
        data += explain_old(v)
    return data


def scale_row_old():
    return (cp('') + cp('宋体') + i32(9) + byte(0) + i32(0) + i32(80) + i32(0) + cp('宋体') + i32(9) + i32(0)
            + i32(0) + i32(1) + i32(0) * 3 + i32(0) + byte(0) + i32(20))


def page_frame_old(v):
    data = byte(0) * 9 + byte(0) + f32(1.0) + f64(0.0) + i32(0)
    data += i32(200) + i32(50) + i32(60) + i32(60) + i32(0) + i32(5)
    data += colour_set(v, 0x100) + colour_set(v, 0x200)
    data += b''.join(scale_row_old() for _ in range(8))
    data += explain_old(v)
    if v > 1.519:
        data += i32(0) + i32(0) + i32(0) + i32(0)
    if v > 1.529:
        data += byte(0) * 10
    return data


def time_axis_old(scale_px=48.0):
    return f64(scale_px) + i32(0)


def gantt_old(v):
    data = i32(0) * 6 + legacy_font() + i32(0) + i32(0) + i32(1) + narrow() + i32(0) * 4 + i32(0) + i32(0)
    data += page_frame_old(v)
    data += i32(0)  # dropped strings and numbers
    data += i32(0)
    if v >= 1.2:
        data += byte(0) * 9 + legacy_font() + narrow() + i32(0) * 2 + narrow() + narrow()
    if v > 1.28:
        data += f64(0.0) + b''.join(narrow() + byte(0) * 12 for _ in range(3))
    if v > 1.519:
        data += b''.join(narrow() + byte(0) * 12 for _ in range(2)) + time_axis_old()
    return data


def bands_old():
    return f64(0.0) + f64(0.0) + f64(0.0) + f64(40.0) + i32(0)


def day_record(number, name, unit, price, quantity, more):
    return cp(number) + cp(name) + cp(unit) + f32(price) + f32(quantity) + i32(1 if more else 0)


def node_old(number, time, has_works, in_degree=0, out_degree=0):
    return (i32(number) + f32(time) + f32(time) + f32(time) + i32(0) + i32(0) + i32(in_degree)
            + i32(out_degree) + byte(0) + f64(0.0) + i32(1 if has_works else 0) + byte(0))


def embedded_resource(number, name, unit, price, rate, start, end):
    return cp(number) + cp(name) + cp(unit) + f32(price) + f32(rate) + cp('') + f32(start) + f32(end)


def work_old(name, end_number, start, duration, more, resources=()):
    # Links and identities, then the old work record of a 1.0 file.
    data = i32(0) + i32(end_number) + i32(0) + f64(0.0) * 4 + i32(0) + f64(0.0) * 2
    data += i32(1 if more else 0) + i32(0) + byte(0)
    data += cp(name) + legacy_font() + byte(0) * 4 + i32(1) + i32(0) + cp('') + i32(0) + i32(0)
    data += f32(duration) + cp('') + i32(0) * 2 + f32(start) + byte(0)
    data += i32(len(resources)) + b''.join(resources)
    return data


def settings(v, identities, day_chains=b'', numbers=(), cut_after_chains=False):
    data = cp('旧工程') + cp('旧横道图') + cp(CRAFTED_PATH)
    data += legacy_font(0x0000FF, '黑体', 16)
    data += i32(30) + i32(25) + byte(1)
    data += i32(len(identities)) + b''.join(i32(x) for x in identities)
    data += i32(0) + i32(DAY0) + i32(0)
    data += show_style_image(100) + show_style_image(200) + show_style_image(300)
    data += byte(1) + byte(0)
    data += legacy_font(0x00FF00, '宋体', 10) + legacy_font(0x111111) + legacy_font(0x222222)
    if v >= 1.2:
        data += byte(0) + i32(5) + legacy_font(0x333333, '宋体', 11)
    data += colour_set(v, 0x10) + colour_set(v, 0x20)
    if v >= 1.2:
        data += page_frame_old(v)
    data += day_chains if day_chains else i32(0)
    if cut_after_chains:
        return data
    data += i32(len(numbers)) + b''.join(cp(n) for n in numbers)
    if v >= 1.1:
        data += gantt_old(v) * 3
    if v > 1.28:
        data += bands_old()
    if v > 1.38:
        data += i32(1)
    if v > 1.5:
        data += b''.join(i32(0x40 + i) for i in range(6)) + i32(2) + i32(3) + i32(7) + i32(DAY0 + 5 * 86400)
    if v > 1.519:
        data += i32(0) + i32(2) + i32(0x123456) + i32(0) + i32(0x654321)
        data += time_axis_old()
        data += i32(len(REST_DAYS)) + b''.join(i32(s) for s in REST_DAYS)
        data += byte(1)
    if v > 1.529:
        data += byte(1) * 8
    if v > 1.539:
        data += i32(0)
    return data


def project(version_text, body):
    data = narrow(version_text.encode('ascii')) + body
    return data + i32(len(data) + 4)


def write(name, data):
    with open(os.path.join(OUT, name), 'wb') as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)

    # Three days of resources: two records of "001" on day 0, none on day 1, "002" on day 2.
    chains = (i32(3) + i32(1) + day_record('001', '钢筋', 't', 10.0, 2.0, True)
              + day_record('001', '钢筋', 't', 10.0, 3.0, False) + i32(0) + i32(1)
              + day_record('002', '水泥', 't', 5.0, 5.0, False))
    # Node 1 with two works: to node 2, and to node 7 that the file does not hold.
    # The identity 0 stands for no node.
    graph = (node_old(1, 0.0, True, 0, 2)
             + work_old('挖土', 2, 0.0, 4.0, True,
                        [embedded_resource('R-01', '工人', '工日', 100.0, 3.0, 0.0, 4.0)])
             + work_old('垫层', 7, 0.0, 6.0, False) + node_old(2, 4.0, False, 1, 0))
    body = settings(1.0, [11, 0, 12], chains, ['002', '999']) + graph
    write('legacy_v1_0.prt', project('1.0', body))
    # The same file under a version text that is not a plain decimal number.
    write('legacy_1e0.prt', project('1e0', body))

    # A third stored node that no work touches.
    lone = graph + node_old(3, 0.0, False)
    write('legacy_lone_node.prt', project('1.0', settings(1.0, [11, 0, 12, 13], chains, ['002', '999']) + lone))

    # 1.52: rest days, vanguard line, fill and the frame records; no node identities.
    write('legacy_v1_52.prt', project('1.52', settings(1.52, [])))

    # A day chain that links a record the file does not hold.
    cut = i32(1) + i32(1) + day_record('001', '钢筋', 't', 1.0, 1.0, True) + cp('0')
    write('legacy_cut_chain.prt', project('1.0', settings(1.0, [5], cut, cut_after_chains=True)))


if __name__ == '__main__':
    main()
