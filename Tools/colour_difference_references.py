#!/usr/bin/env python3
"""Worked reference values for the colour-difference tests.

Computed from the formulas as published (CIE 15 CIELAB, CIECAM02, CIE 94,
DIN 6176 DIN99, DIN99d of Cui et al. 2002) and from the step-by-step
description of our own Lcs space and Lcs-based formulas, with plain Python
floats. Run once; the printed values are copied into
Tests/KxColor/KxColorDifferenceTest.cpp.
"""
import math

WHITE = (96.42, 100.0, 82.49)  # D50


def mat_vec(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def inv3(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    return [[(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det],
            [(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det],
            [(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det]]


# --- CIELAB (CIE 15) ---------------------------------------------------------

def f_lab(t):
    return t ** (1 / 3) if t > 216 / 24389 else 841 / 108 * t + 16 / 116


def g_lab(s):
    return s ** 3 if s > 6 / 29 else (s - 16 / 116) * 108 / 841


def xyz_to_lab(xyz, white=WHITE):
    fx, fy, fz = (f_lab(xyz[i] / white[i]) for i in range(3))
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def lab_to_xyz(lab, white=WHITE):
    L, a, b = lab
    fy = (L + 16) / 116
    fx = fy + a / 500
    fz = fy - b / 200
    return tuple(white[i] * g_lab(f) for i, f in enumerate((fx, fy, fz)))


def chroma(a, b):
    return math.hypot(a, b)


def signed_dh(a1, b1, a2, b2, dc):
    size = math.sqrt(abs((a1 - a2) ** 2 + (b1 - b2) ** 2 - dc ** 2))
    return -size if a1 * b2 > b1 * a2 else size


def lch_difference(p1, p2):
    C1, C2 = chroma(p1[1], p1[2]), chroma(p2[1], p2[2])
    return (p1[0] - p2[0], C1 - C2, signed_dh(p1[1], p1[2], p2[1], p2[2], C1 - C2))


# --- CIECAM02 (CIE 159), default viewing conditions ---------------------------

M_CAT02 = [[0.7328, 0.4296, -0.1624], [-0.7036, 1.6975, 0.0061], [0.0030, 0.0136, 0.9834]]
# M_HPE . M_CAT02^-1 as published
M_CAT02_TO_HPE = [[0.7409792, 0.2180250, 0.0410058],
                  [0.2853532, 0.6242014, 0.0904454],
                  [-0.0096280, -0.0056980, 1.0153260]]


def ciecam02_jch(xyz, white=WHITE, LA=4.0, Yb=20.0, F=1.0, c=0.69, Nc=1.0):
    Yw = white[1]
    n = Yb / Yw
    z = 1.48 + math.sqrt(n)
    k = 1 / (5 * LA + 1)
    FL = 0.2 * k ** 4 * (5 * LA) + 0.1 * (1 - k ** 4) ** 2 * (5 * LA) ** (1 / 3)
    Nbb = Ncb = 0.725 * (1 / n) ** 0.2
    D = F * (1 - 1 / 3.6 * math.exp((-LA - 42) / 92))
    rgb_w = mat_vec(M_CAT02, white)

    def responses(v):
        rgb = mat_vec(M_CAT02, v)
        rgb_c = [(Yw * D / rgb_w[i] + 1 - D) * rgb[i] for i in range(3)]
        out = []
        for x in mat_vec(M_CAT02_TO_HPE, rgb_c):
            q = (FL * x / 100) ** 0.42
            out.append(400 * q / (27.13 + q) + 0.1)
        return out

    Rw, Gw, Bw = responses(white)
    Aw = (2 * Rw + Gw + Bw / 20 - 0.305) * Nbb
    R, G, B = responses(xyz)
    a = R - 12 * G / 11 + B / 11
    b = (R + G - 2 * B) / 9
    h = math.degrees(math.atan2(b, a)) % 360
    A = (2 * R + G + B / 20 - 0.305) * Nbb
    J = 100 * (A / Aw) ** (c * z)
    et = 0.25 * (math.cos(h * math.pi / 180 + 2) + 3.8)
    t = (50000 / 13 * Nc * Ncb * et * math.sqrt(a * a + b * b)) / (R + G + 21 / 20 * B)
    C = t ** 0.9 * math.sqrt(J / 100) * (1.64 - 0.29 ** n) ** 0.73
    return (J, C, h)


def jch_difference(lab1, lab2):
    j1, j2 = ciecam02_jch(lab_to_xyz(lab1)), ciecam02_jch(lab_to_xyz(lab2))
    ab = [(C * math.cos(math.radians(h)), C * math.sin(math.radians(h))) for _, C, h in (j1, j2)]
    dC = j1[1] - j2[1]
    return (j1[0] - j2[0], dC, signed_dh(ab[0][0], ab[0][1], ab[1][0], ab[1][1], dC))


# --- DIN99 (DIN 6176) and DIN99d (Cui et al. 2002) ----------------------------

def din99(lab):
    L, a, b = lab
    c16, s16 = math.cos(math.radians(16)), math.sin(math.radians(16))
    e = a * c16 + b * s16
    f = 0.7 * (b * c16 - a * s16)
    G = math.hypot(e, f)
    k = math.log(1 + 0.045 * G) / (0.045 * G) if G > 0 else 1.0
    return (105.51 * math.log(1 + 0.0158 * L), e * k, f * k)


def din99d(xyz, white=WHITE):
    skew = lambda v: (1.12 * v[0] - 0.12 * v[2], v[1], v[2])
    L, a, b = xyz_to_lab(skew(xyz), skew(white))
    c50, s50 = math.cos(math.radians(50)), math.sin(math.radians(50))
    e = a * c50 + b * s50
    f = 1.14 * (b * c50 - a * s50)
    G = math.hypot(e, f)
    C = 22.5 * math.log(1 + 0.06 * G)
    h = math.atan2(f, e) + math.radians(50)
    return (100 / math.log(1.36) * math.log(1 + 0.0036 * L), C * math.cos(h), C * math.sin(h))


# --- CIE94 with weights from the geometric mean chroma ------------------------

def cie94(lab1, lab2):
    dL, dC, dH = lch_difference(lab1, lab2)
    Cm = math.sqrt(chroma(lab1[1], lab1[2]) * chroma(lab2[1], lab2[2]))
    return (dL, dC / (1 + 0.045 * Cm), dH / (1 + 0.015 * Cm))


def cie94_mod_x(lab1, lab2):
    mod = lambda v: (1.06 * v[0] - 0.1 * v[2], v[1], v[2])
    white = mod(WHITE)
    return cie94(xyz_to_lab(mod(lab_to_xyz(lab1)), white), xyz_to_lab(mod(lab_to_xyz(lab2)), white))


# --- Lcs ----------------------------------------------------------------------

OPPONENT = [[0.7, 1.0, 0.05], [1.0, -12 / 11, 1 / 11], [1 / 9, 1 / 9, -2 / 9]]
HUE_CORRECTIONS = [(-66, -20, -14), (100, -23, -16), (-23, 83, 8), (0, -100, 10)]


def norm(x):
    return 1.16 * x ** (1 / 3) - 0.16 if x > 216 / 24389 else 24389 / 2700 * x


def correct(a, b, x, y, degrees):
    det = x * x + y * y  # M = [[x, -y], [y, x]]
    d = (x * a + y * b) / det
    f = (-y * a + x * b) / det
    if not d > abs(f):
        return a, b
    f = f + (1 - d) * math.radians(degrees) * (d - abs(f))
    return x * d - y * f, y * d + x * f


def xyz_to_lcs(xyz, white=WHITE):
    Yw = white[1]
    cone_w = mat_vec(M_CAT02, white)
    n_w = [norm(0.01 * d) for d in mat_vec(M_CAT02_TO_HPE, [Yw, Yw, Yw])]
    Lw = mat_vec(OPPONENT, n_w)[0]
    r = [v / cone_w[i] * Yw for i, v in enumerate(mat_vec(M_CAT02, xyz))]
    n = [norm(0.01 * d) for d in mat_vec(M_CAT02_TO_HPE, r)]
    o = mat_vec(OPPONENT, n)
    L, a, b = 100 * o[0] / Lw, 630 * o[1], 630 * o[2]
    s2 = a * a + b * b
    if s2 > 10000:
        s = math.sqrt(s2)
        k = abs(2 * 100 / s) - 10000 / s2
        a, b = a * k, b * k
    if a > 0:
        b = b / (1 + (0.008 * a) ** 2)
    for x, y, deg in HUE_CORRECTIONS:
        a, b = correct(a, b, x, y, deg)
    return (L, a, b)


def split_chroma_hue(x1, y1, x2, y2):
    C1, C2 = chroma(x1, y1), chroma(x2, y2)
    dist2 = (x1 - x2) ** 2 + (y1 - y2) ** 2
    if C1 > 0 and C2 > 0 and C1 != C2:
        t = C2 / C1 if C1 > C2 else 1.0
        u = C1 / C2 if C1 < C2 else 1.0
        A = (C1 - C2) ** 2
        B = (x1 * t - x2 * u) ** 2 + (y1 * t - y2 * u) ** 2
        D = dist2 / (A + B) if A + B > 0 else 0.0
        return C1, C2, math.sqrt(A * D), B * D
    dC = abs(C1 - C2)
    return C1, C2, dC, abs(dist2 - dC * dC)


def neg_if(cond, x):
    return -x if cond else x


def lcsh(xyz1, xyz2):
    L1, c1, s1 = xyz_to_lcs(xyz1)
    L2, c2, s2 = xyz_to_lcs(xyz2)
    C1, C2, dC, dH2 = split_chroma_hue(c1, s1, c2, s2)
    return (L1 - L2, neg_if(C2 > C1, dC), neg_if(c1 * s2 > s1 * c2, math.sqrt(dH2)))


def scaled(xyz):
    L, c, s = xyz_to_lcs(xyz)
    return L, 1.3 * c, 0.95 * s


def oog_v1(xyz1, xyz2):
    L1, a1, b1 = scaled(xyz1)
    L2, a2, b2 = scaled(xyz2)
    C1, C2 = chroma(a1, b1), chroma(a2, b2)
    dC = abs(C1 - C2)
    dH = math.sqrt(abs((a1 - a2) ** 2 + (b1 - b2) ** 2 - dC ** 2))
    dL = abs(L1 - L2)
    if C2 < C1:
        v = L1 - (L1 - 50) * (1 - C2 / C1) * min(0.5, 0.01 * C1)
        h = 0.6 * dL + 0.4 * (abs(v - L2) - abs(v - L1))
    elif C2 > C1:
        v = L2 - (L2 - 50) * (1 - C1 / C2) * min(0.5, 0.01 * C2)
        h = 0.6 * dL + 0.4 * (abs(v - L1) - abs(v - L2))
    else:
        v, h = (L1 + L2) / 2, dL
    Cg = math.sqrt(abs(C1 * C2))
    w = 1 / (1 + 0.01 * Cg)
    m = max(0.2, 0.01 * v)
    if Cg > 30:
        K = w * m
    elif Cg > 10:
        x = (Cg - 10) / 20
        s = 3 * x * x - 2 * x ** 3
        K = w * (1 - s + m * s)
    else:
        K = w
    return (neg_if(L2 > L1, h), neg_if(C2 > C1, dC * (K * dC + 2) / (dC + 2)),
            neg_if(a1 * b2 > b1 * a2, dH))


OOG_V2_SETS = [(-0.0003, 0.0, 0.65, 0.25, 2.0), (-0.0004, 0.25, 1.0, 0.5, 6.0)]


def oog_v2(xyz1, xyz2, parameter_set):
    P0, P1, P2, P3, P4 = OOG_V2_SETS[parameter_set]
    L1, a1, b1 = scaled(xyz1)
    L2, a2, b2 = scaled(xyz2)
    C1, C2, dC, dH2 = split_chroma_hue(a1, b1, a2, b2)
    Lm = ((C1 ** 2 + 1) * L1 + (C2 ** 2 + 1) * L2) / (C1 ** 2 + C2 ** 2 + 2)
    Cmin = min(C1, C2)
    Q = P3 + (P2 - P3) * math.exp(-0.0005 * Cmin ** 2)
    E = P1 + (1 - P1) * math.exp(P0 * min(0.01 * (Cmin + Lm), 1) * (100 - Lm) ** 2)
    return (neg_if(L2 > L1, abs(L1 - L2)), neg_if(C2 > C1, dC * (E * Q * dC + P4) / (dC + P4)),
            neg_if(a1 * b2 > b1 * a2, math.sqrt(dH2)))


def show(name, values):
    print(f"{name}: {{{', '.join(f'{v:.12g}' for v in values)}}}")


if __name__ == "__main__":
    lab1, lab2 = (60, 30, 5), (50, 5, 20)
    show("5 JCh Lab(60,30,5) Lab(50,5,20)", jch_difference(lab1, lab2))
    show("9 DIN99 Lab(60,30,5) Lab(50,5,20)",
         lch_difference(din99(lab1), din99(lab2)))
    show("10 DIN99d Lab(60,30,5) Lab(50,5,20)",
         lch_difference(din99d(lab_to_xyz(lab1)), din99d(lab_to_xyz(lab2))))
    show("11 CIE94 mod X Lab(60,30,5) Lab(50,5,20)", cie94_mod_x(lab1, lab2))
    for xyz1, xyz2 in (((41.24, 21.26, 1.93), (50, 40, 10)), ((20, 20, 20), (30, 25, 12))):
        print("samples", xyz1, xyz2)
        print("  Lcs", xyz_to_lcs(xyz1), xyz_to_lcs(xyz2))
        show("  19 Lcsh", lcsh(xyz1, xyz2))
        show("  20 OOGv1", oog_v1(xyz1, xyz2))
        show("  21/22 OOGv2", oog_v2(xyz1, xyz2, 0))
        show("  23 OOGv2c", oog_v2(xyz1, xyz2, 1))
    print("check Lcs of white", xyz_to_lcs(WHITE), "of (20,20,20)", xyz_to_lcs((20, 20, 20)))
    print("check JCh of white", ciecam02_jch(WHITE))
